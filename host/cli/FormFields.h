#pragma once

#include <string>
#include <vector>

namespace olva::subhost {

// What the host knows of the form behind the field paths a plug-in reports.
// Paths carry no indices ("/USt2A/Abz_VoSt/E3006201").
class FormFields {
 public:
  virtual ~FormFields() = default;
  // The form line of a field; empty when it has none or is unknown.
  virtual std::string zeile(const std::string& pfad) const = 0;
  // The Kennzahl of a field instance (one index per path step); empty when
  // it has none.
  virtual std::string kennzahl(const std::string& pfad, const std::vector<int>& indizes) const = 0;
  // The path of the field with this unique name; empty when unknown.
  virtual std::string pfadZumNamen(const std::string& name) const = 0;
  virtual bool istGruppe(const std::string& pfad) const = 0;
  // A group of which a declaration may hold more than one.
  virtual bool istWiederholbar(const std::string& pfad) const = 0;
};

// Knows no form: references are rendered from their paths alone.
class UnknownForm final : public FormFields {
 public:
  std::string zeile(const std::string&) const override { return {}; }
  std::string kennzahl(const std::string&, const std::vector<int>&) const override { return {}; }
  std::string pfadZumNamen(const std::string&) const override { return {}; }
  bool istGruppe(const std::string&) const override { return false; }
  bool istWiederholbar(const std::string&) const override { return false; }
};

}  // namespace olva::subhost
