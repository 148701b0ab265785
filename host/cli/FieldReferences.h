#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/cli/FormFields.h"

namespace olva::subhost {

// A field or group reference as the plug-in writes it:
// "/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[2]/E3300204[1]".
struct FeldPfad {
  struct Schritt {
    std::string name;
    std::string index;  // digits, or "*" for every instance
  };
  std::vector<Schritt> schritte;

  // The path of the first n steps without indices ("/FV/Aufst_aller_vertr_Unt").
  std::string ohneIndizes(std::size_t n) const;
  std::string ohneIndizes() const { return ohneIndizes(schritte.size()); }
  // One index per step; -1 for "*".
  std::vector<int> indizes() const;
};

// Null when the text is no such reference.
std::optional<FeldPfad> leseFeldPfad(std::string_view text);

// Where a reference points, as a reader of the form says it.
struct FeldOrt {
  std::string text;      // "Zeile 122 (E3006201)", "Anlage FV, Unternehmen 2, Zeile 1 (E3300204)"
  std::string zeile;     // the form line; empty when the field has none
  std::string kennzahl;  // empty when the field has none
};

// Renders the references of findings by the form's lines and groups. What
// the form says of a path is looked up once, and a reference rendered once
// is kept for the next finding that names it (the text and the JSON report
// render every finding), so it is for one thread at a time.
class FieldRenderer {
 public:
  explicit FieldRenderer(const FormFields& form) : form_(form) {}

  // The place of a reference; a text that is none stays as it is. zeile,
  // when given, is the line the plug-in reported for the field.
  FeldOrt ort(const std::string& referenz, const std::string& zeile = "") const;
  // The message with every "$" + reference + "$" rendered; other text,
  // dollar signs included, stays as it is.
  std::string meldung(const std::string& roh) const;

  // Most paths and references kept; beyond, the kept ones are dropped.
  static constexpr std::size_t kMaxKept = 8192;

 private:
  // What the form says of a path without indices.
  struct PfadFakten {
    bool gruppe = false;
    bool wiederholbar = false;
    std::string zeile;
  };
  struct Gerendert {
    FeldOrt ort;
    bool verweis = false;  // whether the text was a reference
  };
  const PfadFakten& fakten(std::string_view pfad) const;
  const Gerendert& kept(std::string_view referenz, const std::string& zeile) const;
  std::optional<FeldPfad> pfadOf(std::string_view referenz) const;
  FeldOrt ortOf(const FeldPfad& pfad, const std::string& zeile) const;

  // Looked up by a view of a path, without a copy of it.
  struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  const FormFields& form_;
  mutable std::unordered_map<std::string, PfadFakten, ViewHash, std::equal_to<>> fakten_;
  mutable std::unordered_map<std::string, std::string> pfadeZuNamen_;
  mutable std::unordered_map<std::string, Gerendert> orte_;  // by reference, '\n' and the plug-in's line
};

}  // namespace olva::subhost
