#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ThreadKept.h"
#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/formal/LegalCharTester.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/FieldKey.h"
#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/foundation/IErgebnis.h"
#include "runtime/foundation/ValidationLogger.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

class IFormatDefinition;
class IValidatorIntern;

// The objects of one validation run and its formal check: every input value
// is checked against its field (identity, indices, leading index, text,
// format); what passes goes into the data store, what fails is reported as a
// Fehler finding with the rule path "formalePruefung" and kept out of it.
class CheckCommand {
 public:
  CheckCommand(IValidatorIntern* regeln, const ValidierungsModus& modus, const IMetaDataValidierung& meta,
               ILogger& logger);
  // A default mode; the data go to the data store at once.
  CheckCommand(IValidatorIntern* regeln, const IMetaDataValidierung& meta, ILogger& logger, IDaten& daten);
  CheckCommand(const CheckCommand&) = delete;
  CheckCommand& operator=(const CheckCommand&) = delete;
  virtual ~CheckCommand();

  void checkFormal(IErgebnis& ergebnis);

  // Report only while the Fehler rules run; the first writes a debug line.
  void addFormalError(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& key,
                      const std::string& text);
  void addFormalErrorOhneTrace(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& key,
                               const std::string& text);
  std::string getFormalFehlertext(int id) const;

  bool checkIndexCount(IErgebnis& ergebnis, const IIdentifier& identifier, std::size_t expected);
  bool checkIndexLowerBounds(IErgebnis& ergebnis, const IIdentifier& identifier);
  bool checkIndexUpperBounds(IErgebnis& ergebnis, const IIdentifier& identifier, const MetaIndexListe& limits);
  bool checkUsb(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& feldName);
  // 0 valid, 1 an error was reported, 2 the reported key was "testIDNummer".
  // Empty value, character set and blanks are checked for a field without a
  // format (null) too.
  // length: the value's length in UTF-8 characters when counted before, -1 else.
  int checkValue(IErgebnis& ergebnis, const std::string& value, const IIdentifier& identifier,
                 const IFormatDefinition* format, int length = -1);
  bool isZeichensatzOk(std::string_view value, const IFormatDefinition* format) const;

  DataStore& getDataStore() { return dataStore_; }
  ValidationLogger& getValidationLogger() { return logger_; }
  const ValidierungsModus& getModus() const { return modus_; }
  const IMetaDataValidierung& getMetaDaten() const { return *meta_; }
  int getTestIdZaehler() const { return testIdZaehler_; }
  bool isFehlerRegelnLaufen() const { return fehlerRegelnLaufen_; }

 protected:
  // The values that passed, until they are stored after the check: the keys
  // in the order accepted and, by position, their texts (input, internal
  // form) in one buffer.
  // One value of the input: node is the layout node its name denotes (-1
  // none), first and indices the identifier's; text() gives its text, read
  // only when needed.
  template <class Text>
  void checkInputValue(IErgebnis& ergebnis, const IIdentifier& identifier, int node, int first,
                       std::span<const int> indices, const Text& text);
  // node: the layout node of the identifier's field.
  void checkFieldValue(IErgebnis& ergebnis, const IIdentifier& identifier, int node, int first,
                       std::span<const int> indices, std::string_view text);
  // The index checks that report, in their order, up to the first that fails: false then.
  [[gnu::cold]] bool reportIndices(IErgebnis& ergebnis, const IIdentifier& identifier, const MetaIndexListe& limits);
  // The paths of a value that fails or is traced, out of the line of the
  // values that pass (each as the check it stands for; false: reported).
  [[gnu::cold]] bool reportFieldIdentity(IErgebnis& ergebnis, const IIdentifier& identifier,
                                         const StoreLayout::Node& field, int maxUsb);
  [[gnu::cold]] bool reportLength(IErgebnis& ergebnis, const IIdentifier& identifier, int length);
  [[gnu::cold]] bool reportText(IErgebnis& ergebnis, const IIdentifier& identifier, std::string_view value,
                                const std::string* valueString, bool charactersOk);
  [[gnu::cold]] void traceField(const IIdentifier& identifier);
  // The text with each "\r\n" as "\n", in value_.
  [[gnu::cold]] std::string_view withLineFeeds(std::string_view text);
  // The first index of a value of a field with a section limit, for the renumbering.
  [[gnu::noinline]] void registerIndex(const StoreLayout::Node& field, int first, std::span<const int> indices,
                                       const std::string& internal);
  void addContainerValue(IErgebnis& ergebnis, const IIdentifier& identifier, int node, int first,
                         std::span<const int> indices, std::string_view text);
  // The first value of a key stays; true when it was kept.
  bool accept(const FieldKey& key, std::string_view input, std::string_view internal);
  // accept with the texts "X", which all such keys of a run share: the
  // key's position, true when it was new.
  std::pair<std::uint32_t, bool> acceptMark(const FieldKey& key);
  // charactersOk: the value passed the character set test; plain: LegalCharTester::isPlain.
  // valueString: a std::string that value views, or null.
  int checkValue(IErgebnis& ergebnis, std::string_view value, const std::string* valueString,
                 const IIdentifier& identifier, const IFormatDefinition* format, int length, bool charactersOk,
                 bool plain);
  // The value as a std::string: valueString, or else the value copied into value_.
  const std::string& valueText(std::string_view value, const std::string* valueString);
  // Every enclosing group of an accepted value holds the value "X"; each
  // key, value or group, is noted in notes when given.
  void markContainers(DataStore::KeyNotes* notes);
  template <bool kNote>
  DataStore::KeyNotes markContainers(DataStore::KeyNotes notes);
  void storeCheckedValues();
  void reportUnknownFields(IErgebnis& ergebnis);

  ValidationLogger logger_;
  ValidierungsModus modus_;
  DarstellungsInformation darstellung_;
  IValidatorIntern* regeln_;
  const IMetaDataValidierung* meta_;
  DataStore dataStore_;
  LegalCharTester legalChars_;
  bool fehlerRegelnLaufen_;
  int testIdZaehler_ = 0;
  const IDefdatenSteuernummer* steuernummerDefinition_;
  // Values go into the data store in the order accepted.
  bool direct_;
  // The buffers of a run, kept per thread with their room and emptied when a check starts.
  struct RunBuffers {
    FieldKeyIndex accepted;
    std::vector<DataStore::StoredTexts> acceptedTexts;
    std::string acceptedText;
    std::vector<std::uint32_t> order;
    std::string readText;
    std::string value;
    std::string internal;
    void clear();
    // Too large to keep for the next run.
    bool oversized() const;
  };
  olva::base::KeptLease<RunBuffers, 2> run_;
  // The format asked last whether it keeps values from display (the values
  // of one field follow each other), and its answer.
  const IFormatDefinition* keptFormat_ = nullptr;
  bool keptAnswer_ = true;
  // Whether a value's check asks the logger for its trace level: not when
  // the walk found it off for the run.
  bool traceValues_ = true;
  // Where the shared "X" lies in acceptedText_; empty until the first mark of a run.
  DataStore::TextRef markText_;
  FieldKeyIndex& accepted_;
  std::vector<DataStore::StoredTexts>& acceptedTexts_;
  std::string& acceptedText_;
  std::vector<std::uint32_t>& order_;  // positions in accepted_, in storing order
  // Reused per value.
  std::string& readText_;
  std::string& value_;
  std::string& internal_;
};

}  // namespace dravelrules_51_0
