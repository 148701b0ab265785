/*
 * Drives a single IFormatDefinition from a test, with small fakes in place of the objects a check
 * or conversion is handed. FormatPruefer owns those fakes and passes them on: a check runs against
 * a fresh RecordingErgebnis, whose errors are copied out together with the returned code, while
 * the two display methods call the format's convert in opposite directions. The free functions
 * supply the other half of a comparison, namely the expected error text and typed access to a
 * format's attributes. The field name "Feld" ties the two halves together.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/foundation/IDaten.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/foundation/IErgebnis.h"
#include "runtime/foundation/ValidationLogger.h"
#include "runtime/values/RtStringUtil.h"
#include "tests/fixtures/RecordingLogger.h"

namespace krv_test {

using namespace dravelrules_51_0;

struct Meldung {
  std::string pfad;
  std::string nummer;
  std::string feld;
  std::string text;
};

class RecordingErgebnis : public IErgebnis {
 public:
  // Infos and hints are dropped, so getAnzahl() and fehler cover errors alone.
  void addInfo(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
  void addHinweis(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
  void addFehler(const std::string& pfad, const std::string& nummer, const IIdentifier& id,
                 const std::string& text) override {
    // Keeps the identifier's name as a string, so the record stays usable after the identifier is
    // gone.
    fehler.push_back({pfad, nummer, id.getName(), text});
  }
  int getAnzahl() const override { return static_cast<int>(fehler.size()); }
  std::vector<Meldung> fehler;
};

// Renders an identifier by its name only.
class NamensDaten : public IDaten {
 public:
  std::string getWert(const IIdentifier&) const override { return ""; }
  std::string toText(const IIdentifier& id) const override { return id.getName(); }
  IDatenIterator* createIterator() const override { return nullptr; }
};

class TestMeta : public IMetaDatenFuerFormate {
 public:
  TestMeta(char dezimaltrenner, int jahr) : dezimaltrenner_(dezimaltrenner), jahr_(jahr) {}
  char getDezimaltrenner() const override { return dezimaltrenner_; }
  int getVZJahr() const override { return jahr_; }

 private:
  char dezimaltrenner_;
  int jahr_;
};

// Outcome of one check: its code and what it reported.
struct Pruefung {
  int code = 0;
  std::vector<Meldung> fehler;

  // Looks at the first error only and yields "" when none was recorded; a test that expects
  // several has to read fehler itself.
  std::string key() const { return fehler.empty() ? "" : fehler.front().nummer; }
  std::string text() const { return fehler.empty() ? "" : fehler.front().text; }
};

// Checks values of the field "Feld" with the data kind's separator ',' and
// year 2022 unless told otherwise.
class FormatPruefer {
 public:
  // Separator and year go to both meta and darstellung, so a format sees the same values whichever
  // of the two it asks.
  explicit FormatPruefer(const DarstellungsOptionen& options = {}, char dezimaltrenner = ',', int jahr = 2022)
      : meta(dezimaltrenner, jahr), darstellung(dezimaltrenner, options, jahr) {}

  // length: the value's length in UTF-8 characters as the caller counted it, -1 for none.
  Pruefung check(const IFormatDefinition& format, const std::string& value, bool silent = false, int length = -1) {
    // A new recorder per call keeps the errors of an earlier check out of this result.
    RecordingErgebnis ergebnis;
    const FormalCheckContext context{value,           feld,  ergebnis, silent, darstellung, definitionen,
                                     validationLogger, daten, length,   false,  &value};
    Pruefung p;
    p.code = format.check(context, meta);
    p.fehler = ergebnis.fehler;
    return p;
  }

  std::string toDisplay(const IFormatDefinition& format, const std::string& value) const {
    std::string out;
    // The flag picks the direction: true converts to the display form, false in fromDisplay
    // converts back.
    format.convert(out, value, darstellung, true, definitionen);
    return out;
  }
  std::string fromDisplay(const IFormatDefinition& format, const std::string& value) const {
    std::string out;
    format.convert(out, value, darstellung, false, definitionen);
    return out;
  }

  TestMeta meta;
  DarstellungsInformation darstellung;
  RecordingLogger logger{false};
  // Must stay declared after logger, because members are initialised in declaration order and this
  // one is built from it.
  ValidationLogger validationLogger{logger};
  NamensDaten daten;
  // Not owned. A test for a format that needs these definitions sets the pointer and keeps the
  // object alive while checking or converting.
  const IDefdatenSteuernummer* definitionen = nullptr;
  RtExternalIdentifier feld{"Feld", std::vector<int>{}};
};

// The catalogue text of a runtime error id as a check reports it for "Feld",
// after the given placeholder replacements.
inline std::string katalogtext(int id, const std::vector<std::pair<std::string, std::string>>& ersetzungen = {}) {
  std::string text = getFormalErrorText(id);
  for (const auto& [platzhalter, wert] : ersetzungen) text = RtStringUtil::replaceAll(text, platzhalter, wert);
  // Runs last, so a <fieldName> brought in by a replacement is filled too: "<x> in <fieldName>"
  // with {"<x>", "5"} becomes "5 in Feld".
  return RtStringUtil::replaceAll(text, "<fieldName>", "Feld");
}

// The key must exist, since the pointer is dereferenced directly. T must be the exact stored type:
// boost::any_cast throws bad_any_cast for a stored int read as long.
template <class T>
T attribut(const IFormatDefinition& format, const std::string& key) {
  return boost::any_cast<T>(*format.getAttribut(key));
}

// True only for a key that exists and holds an empty any; an unknown key gives false.
inline bool attributLeer(const IFormatDefinition& format, const std::string& key) {
  const boost::any* value = format.getAttribut(key);
  return value != nullptr && value->empty();
}

}  // namespace krv_test
