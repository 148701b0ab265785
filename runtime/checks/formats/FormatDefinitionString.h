#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/checks/ITableCache.h"
#include "runtime/values/RegexPattern.h"
#include "runtime/checks/formats/DigitPattern.h"
#include "runtime/checks/formats/LiteralPattern.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/foundation/GeneratedTableRecords.h"

namespace dravelrules_51_0 {

// Free texts ("String"), closed lists ("Enumeration", from the record or from
// a table of the table cache) and open lists ("NichtAbgeschlosseneEnumeration").
class FormatDefinitionString : public IFormatDefinition {
 public:
  using Zeile = std::map<std::string, std::string>;
  using Zusatzspalten = std::map<std::string, Zeile>;

  explicit FormatDefinitionString(const FormatParameterString& record);
  explicit FormatDefinitionString(const FormatParameterEnumeration& record);
  explicit FormatDefinitionString(const FormatParameterOffeneEnumeration& record);
  // The table must outlive the format (it lives in the data kind's table cache).
  FormatDefinitionString(const FormatParameterTabellenEnumeration& record, const ITableCache& tableCache);

  int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const override;
  const boost::any* getAttribut(const std::string& key) const override;
  std::string getDefaultValue(const IMetaDatenFuerFormate&, const DarstellungsOptionen&) const override { return ""; }
  int getFormatTyp() const override { return FORMAT_STRING; }
  // Keys to display texts and back when the caller asks for enumeration conversion.
  void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung, bool toDisplay,
               const IDefdatenSteuernummer* steuernummerDefinition) const override;
  bool keepsValuesFromDisplay(const DarstellungsInformation& darstellung) const override;
  // By list position for closed lists, else case-insensitive.
  int compare(const std::string& a, const std::string& b) const override;

  // The field's own message, else the catalogue text of a value outside the list.
  std::string getFehlertext() const;
  int getMinLaenge() const { return gemeldeteMinLaenge_; }
  int getMaxLaenge() const { return gemeldeteMaxLaenge_; }
  bool isOhnePruefung() const { return ohnePruefung_; }
  const std::string& getKindName() const { return kindName_; }
  std::string getSpaltenwert(const std::string& value, const std::string& column) const;
  std::set<std::string> getWerteZuKategorien(const std::vector<std::string>& categories) const;
  const std::string& getSchluesselspalte() const { return schluesselspalte_; }
  const std::vector<std::string>& getKategoriespalten() const { return kategoriespalten_; }

 private:
  FormatDefinitionString(std::string kindName, int minLaenge, int maxLaenge, int reportedMin, int reportedMax);
  void addDisplayPair(const std::string& key, const std::string& display);
  void finishAttributes();
  bool isClosedList() const { return kindName_ != "NichtAbgeschlosseneEnumeration"; }
  // The compiled pattern, looked up in the pattern cache on the first check
  // only; an invalid pattern throws on every check.
  const RegexPattern& musterCode() const;

  std::string kindName_;
  int minLaenge_;
  int maxLaenge_;
  int gemeldeteMinLaenge_;
  int gemeldeteMaxLaenge_;
  std::string muster_;
  // A pattern of digits only, or a choice of plain words, is matched without
  // the regular expression.
  std::optional<DigitPattern> ziffernMuster_;
  std::optional<LiteralPattern> wortMuster_;
  mutable std::atomic<const RegexPattern*> musterCode_{nullptr};
  std::string fehlertext_;
  bool zeilenumbruchErlaubt_ = false;
  bool ohnePruefung_ = false;
  std::vector<std::string> werte_;
  std::vector<std::string> anzeigeWerte_;
  std::map<std::string, std::string> keyToDisplay_;
  std::map<std::string, std::string> displayToKey_;
  Zusatzspalten zusatzspalten_;
  std::string sValue_;
  const CsvTable* tabelle_ = nullptr;
  std::map<std::vector<std::string>, std::vector<Zeile>> kategorien_;
  std::vector<std::string> kategoriespalten_;
  std::string schluesselspalte_;
  std::string anzeigespalte_;
  // Looked up by views too.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, TextHash, std::equal_to<>> werteMenge_;
  // Whether the value is in werteMenge_ (which then holds the texts of werte_).
  bool isWert(std::string_view value) const;

  boost::any feldtypAttribut_;
  boost::any minLaengeAttribut_;
  boost::any maxLaengeAttribut_;
  boost::any fehlertextAttribut_;
  boost::any werteAttribut_;
  boost::any anzeigeWerteAttribut_;
  boost::any kategorieWerteAttribut_;
  boost::any sValueAttribut_;
};

}  // namespace dravelrules_51_0
