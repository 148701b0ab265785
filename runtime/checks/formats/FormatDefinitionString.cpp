/*
 * Handles free texts, closed value lists and open value lists in one class, told apart by the kind
 * name. The constructors read a generated record or a cached table into lists and lookup maps and
 * finish by copying the results into the attributes. A check tests the pattern or the list first,
 * then line breaks, then the length, and reports the first failure only. Conversion, ordering and
 * column queries read the same lists and maps. After construction only the pointer to the compiled
 * pattern changes, and it is atomic.
 */
#include "runtime/checks/formats/FormatDefinitionString.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/values/RegexPatternCache.h"
#include "runtime/checks/formats/FormalErrorReporting.h"
#include "runtime/checks/formats/TextVergleich.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

// The list ends at its first null entry; a null list gives no texts.
std::vector<std::string> textList(const char* const* list) {
  std::vector<std::string> texts;
  for (; list != nullptr && *list != nullptr; ++list) texts.emplace_back(*list);
  return texts;
}

std::string text(const char* t) { return t != nullptr ? std::string(t) : std::string(); }

// Column lookups of a table with the error texts of the shipped containers.
const std::vector<std::string>& column(const CsvTable& table, const std::string& name) {
  const auto found = table.find(name);
  if (found == table.end()) throw std::out_of_range("invalid map<K, T> key");
  return found->second;
}

const std::string& cell(const std::vector<std::string>& cells, std::size_t row) {
  if (row >= cells.size()) throw std::out_of_range("invalid vector subscript");
  return cells[row];
}

// The reports of a failed check, out of the line of the values that pass.
[[gnu::cold]] int reportWrongPattern(const std::string& fehlertext, const FormalCheckContext& c) {
  return reportFormalError("stringFalschesMuster", replaceFeldPlatzhalter(fehlertext, c), c);
}

[[gnu::cold]] int reportLineBreak(const FormalCheckContext& c) {
  return reportFormalError("stringMitNewline", getFormalErrorText(48), c);
}

// textId: the catalogue text, whose placeholder takes the limit.
[[gnu::cold]] int reportLength(const char* key, int textId, const char* placeholder, int limit,
                               const FormalCheckContext& c) {
  return reportFormalError(key, RtStringUtil::replaceAll(getFormalErrorText(textId), placeholder, std::to_string(limit)),
                           c);
}

}  // namespace

// Limits of zero or below switch the length test off. The reported limits serve only the getters
// and may differ from the checked ones.
FormatDefinitionString::FormatDefinitionString(std::string kindName, int minLaenge, int maxLaenge, int reportedMin,
                                               int reportedMax)
    : kindName_(std::move(kindName)),
      minLaenge_(minLaenge),
      maxLaenge_(maxLaenge),
      gemeldeteMinLaenge_(reportedMin),
      gemeldeteMaxLaenge_(reportedMax) {}

FormatDefinitionString::FormatDefinitionString(const FormatParameterString& r)
    : FormatDefinitionString("String", r.minLaenge, r.maxLaenge, r.minLaengeMeta, r.maxLaengeMeta) {
  muster_ = text(r.muster);
  // Check prefers the digit matcher, then the word matcher, and compiles a regular expression only
  // if neither is present.
  ziffernMuster_ = DigitPattern::of(muster_);
  wortMuster_ = LiteralPattern::of(muster_);
  fehlertext_ = text(r.musterFehlertext);
  zeilenumbruchErlaubt_ = r.zeilenumbruchErlaubt;
  ohnePruefung_ = r.ohnePruefung;
  finishAttributes();
}

FormatDefinitionString::FormatDefinitionString(const FormatParameterEnumeration& r)
    : FormatDefinitionString("Enumeration", -1, -1, -1, -1) {
  fehlertext_ = text(r.fehlertext);
  werte_ = textList(r.werte);
  anzeigeWerte_ = textList(r.anzeigeWerte);
  // Pairs stop at the shorter list; values beyond it have no display text and are converted to
  // themselves.
  for (std::size_t i = 0; i < std::min(werte_.size(), anzeigeWerte_.size()); ++i) addDisplayPair(werte_[i], anzeigeWerte_[i]);
  werteMenge_.insert(werte_.begin(), werte_.end());
  const std::vector<std::string> columns = textList(r.spaltenNamen);
  if (!columns.empty()) {
    const std::vector<std::string> cells = textList(r.spaltenWerte);
    for (std::size_t i = 0; i < werte_.size(); ++i) {
      for (std::size_t d = 0; d < columns.size(); ++d) {
        // The cells lie row by row in one flat list: with 2 columns, value 2 and column 1 are at 2
        // * 2 + 1 = 5. Missing cells at the end become empty texts.
        const std::size_t index = i * columns.size() + d;
        zusatzspalten_[werte_[i]][columns[d]] = index < cells.size() ? cells[index] : std::string();
      }
    }
  }
  sValue_ = text(r.sValue);
  finishAttributes();
}

// The set of values stays empty because the list is only a suggestion: check limits the length,
// not the choice.
FormatDefinitionString::FormatDefinitionString(const FormatParameterOffeneEnumeration& r)
    : FormatDefinitionString("NichtAbgeschlosseneEnumeration", -1, r.maxLaenge, -1, r.maxLaenge) {
  werte_ = textList(r.werte);
  finishAttributes();
}

FormatDefinitionString::FormatDefinitionString(const FormatParameterTabellenEnumeration& r, const ITableCache& tableCache)
    : FormatDefinitionString("Enumeration", 1, -1, -1, -1) {
  fehlertext_ = text(r.fehlertext);
  // Only the address is kept; getSpaltenwert() reads the table through it later.
  tabelle_ = &tableCache.getTable(text(r.tabellenName));
  schluesselspalte_ = text(r.schluesselSpalte);
  kategoriespalten_ = textList(r.kategorieSpalten);
  const CsvTable& table = *tabelle_;
  // Without a "_Display" column the keys are their own display texts, and no conversion maps are
  // filled.
  anzeigespalte_ = table.count(schluesselspalte_ + "_Display") != 0 ? schluesselspalte_ + "_Display" : schluesselspalte_;

  const std::vector<std::string>& keys = column(table, schluesselspalte_);
  // Checked before the rows are read, so a short display column is named as such.
  const std::vector<std::string>* displays = nullptr;
  if (anzeigespalte_ != schluesselspalte_) {
    displays = &column(table, anzeigespalte_);
    if (displays->size() != keys.size()) {
      throw std::invalid_argument("Inconsistent table for columns " + schluesselspalte_ + " and " + anzeigespalte_);
    }
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Zeile row;
    for (const auto& [name, cells] : table) {
      // Takes the key column and every column whose name begins with its name, such as "_Display"
      // or "." columns. One that is shorter than the key column throws here.
      if (RtStringUtil::startsWith(name, schluesselspalte_)) row[name] = cell(cells, i);
    }
    std::vector<std::string> categoryKey;
    // The category values form the key in the order of kategoriespalten_. Without category columns
    // all rows fall under the empty key.
    for (const std::string& c : kategoriespalten_) categoryKey.push_back(cell(column(table, c), i));
    kategorien_[categoryKey].push_back(std::move(row));
  }
  for (const std::string& key : keys) {
    // A key may occur in several rows, for instance once per category. It enters the list at its
    // first position only.
    if (werteMenge_.insert(key).second) werte_.push_back(key);
  }
  if (displays != nullptr) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Has to run before addDisplayPair(), which makes the key known. That keeps anzeigeWerte_ at
      // one entry per key, in the order of werte_.
      if (keyToDisplay_.count(keys[i]) == 0) anzeigeWerte_.push_back((*displays)[i]);
      addDisplayPair(keys[i], (*displays)[i]);
    }
  }
  finishAttributes();
}

// emplace keeps the first entry. For rows "1"/"A" and "1"/"B", "1" is shown as "A", while both "A"
// and "B" lead back to "1".
void FormatDefinitionString::addDisplayPair(const std::string& key, const std::string& display) {
  keyToDisplay_.emplace(key, display);
  displayToKey_.emplace(display, key);
}

// Has to be the last step of a constructor: the attributes are copies and do not follow later
// changes to the members.
void FormatDefinitionString::finishAttributes() {
  feldtypAttribut_ = kindName_;
  // An unset minimum is published as 1, while an unset maximum stays -1.
  minLaengeAttribut_ = minLaenge_ == -1 ? 1 : minLaenge_;
  maxLaengeAttribut_ = maxLaenge_;
  // Without an own text the attribute stays an empty boost::any.
  if (!fehlertext_.empty()) fehlertextAttribut_ = fehlertext_;
  if (kindName_ != "String") {
    werteAttribut_ = werte_;
    anzeigeWerteAttribut_ = anzeigeWerte_;
  }
  kategorieWerteAttribut_ = zusatzspalten_;
  if (kindName_ == "Enumeration" && !sValue_.empty()) sValueAttribut_ = sValue_;
}

const boost::any* FormatDefinitionString::getAttribut(const std::string& key) const {
  if (key == "Feldtyp") return &feldtypAttribut_;
  if (key == "MinLaenge") return &minLaengeAttribut_;
  if (key == "MaxLaenge") return &maxLaengeAttribut_;
  if (key == "Fehlertext") return &fehlertextAttribut_;
  if (key == "EnumerationWerte") return &werteAttribut_;
  if (key == "EnumerationOberflaechenwerte") return &anzeigeWerteAttribut_;
  if (key == "EnumerationCategoryValues") return &kategorieWerteAttribut_;
  if (key == "SValue") return &sValueAttribut_;
  return leerAttribut();
}

std::string FormatDefinitionString::getFehlertext() const {
  return fehlertext_.empty() ? getFormalErrorText(88) : fehlertext_;
}

// Threads may meet here on the first check; each then asks the cache and stores the result.
// Acquire and release make the pattern's contents visible along with its address. If the lookup
// throws, nothing is stored and the next check tries again. The cached pattern has to stay in
// place while this format uses it.
const RegexPattern& FormatDefinitionString::musterCode() const {
  const RegexPattern* code = musterCode_.load(std::memory_order_acquire);
  if (code == nullptr) {
    code = &getCachedRegexPattern(muster_);
    musterCode_.store(code, std::memory_order_release);
  }
  return *code;
}

int FormatDefinitionString::check(const FormalCheckContext& c, const IMetaDatenFuerFormate& /*meta*/) const {
  const std::string_view v = c.value;
  if (!muster_.empty()) {
    const bool matches = ziffernMuster_ ? ziffernMuster_->matches(v)
                         : wortMuster_  ? wortMuster_->matches(v)
                                        : matchesWholeValue(musterCode(), c.valueText(), c.logger);
    if (!matches) return reportWrongPattern(fehlertext_, c);
  } else if (!werteMenge_.empty() && isClosedList()) {
    // With enumeration conversion on, the value is still a display text and is sought among those,
    // not among the keys.
    const bool byDisplay = c.darstellung.isKonvertiereEnumerationen() && !keyToDisplay_.empty();
    const bool known = byDisplay ? std::find(anzeigeWerte_.begin(), anzeigeWerte_.end(), v) != anzeigeWerte_.end()
                                 : isWert(v);
    if (!known) return reportWrongPattern(getFehlertext(), c);
  }
  if (!zeilenumbruchErlaubt_ && !c.ohneZeilenende && (v.find('\n') != v.npos || v.find('\r') != v.npos)) {
    return reportLineBreak(c);
  }
  // A line break "\r\n" counts as one character.
  const int length = c.utf8Length >= 0                    ? c.utf8Length
                     : v.find('\r') == v.npos ? utf8Length(v)
                                              : utf8Length(RtStringUtil::replaceAll(c.valueText(), "\r\n", "\n"));
  if (minLaenge_ > 0 && length < minLaenge_) return reportLength("stringZuKurz", 46, "<minLength>", minLaenge_, c);
  if (maxLaenge_ > 0 && length > maxLaenge_) return reportLength("stringZuLang", 47, "<maxLength>", maxLaenge_, c);
  return 0;
}

bool FormatDefinitionString::isWert(std::string_view value) const {
  // werte_ holds the texts of the set: a short list is read through
  // without hashing the value.
  constexpr std::size_t kMostScanned = 8;
  if (werte_.size() > kMostScanned) return werteMenge_.count(value) != 0;
  return std::any_of(werte_.begin(), werte_.end(), [&](const std::string& wert) { return wert == value; });
}

// True when conversion would change nothing, which lets convert() stop after the plain copy.
bool FormatDefinitionString::keepsValuesFromDisplay(const DarstellungsInformation& darstellung) const {
  return keyToDisplay_.empty() || !darstellung.isKonvertiereEnumerationen();
}

void FormatDefinitionString::convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung,
                                     bool toDisplay, const IDefdatenSteuernummer* /*steuernummerDefinition*/) const {
  out = value;
  if (keepsValuesFromDisplay(darstellung)) return;
  const auto& map = toDisplay ? keyToDisplay_ : displayToKey_;
  // A text without an entry passes through unchanged; rejecting it is left to check().
  const auto found = map.find(value);
  if (found != map.end()) out = found->second;
}

int FormatDefinitionString::compare(const std::string& a, const std::string& b) const {
  if (!werte_.empty() && isClosedList()) {
    const auto position = [this](const std::string& t) {
      // A text outside the list gets the position after the last entry, so it sorts behind all
      // listed values and equals other unlisted ones. For the list "b", "a", comparing "b" with
      // "a" gives -1.
      return std::find(werte_.begin(), werte_.end(), t) - werte_.begin();
    };
    const auto diff = position(a) - position(b);
    return diff < 0 ? -1 : (diff > 0 ? 1 : 0);
  }
  return compareCaseInsensitive(a, b);
}

// Every miss, be it value, column or cell, gives an empty text, which callers cannot tell from an
// empty cell.
std::string FormatDefinitionString::getSpaltenwert(const std::string& value, const std::string& columnName) const {
  if (tabelle_ != nullptr) {
    const auto keys = tabelle_->find(schluesselspalte_);
    // Extra columns carry the key column's name and a dot: key "Land" and column "Name" are read
    // from "Land.Name".
    const auto cells = tabelle_->find(schluesselspalte_ + "." + columnName);
    if (keys == tabelle_->end() || cells == tabelle_->end()) return std::string();
    // With repeated keys the first row counts.
    const auto row = std::find(keys->second.begin(), keys->second.end(), value);
    const auto index = static_cast<std::size_t>(row - keys->second.begin());
    return (row == keys->second.end() || index >= cells->second.size()) ? std::string() : cells->second[index];
  }
  const auto row = zusatzspalten_.find(value);
  if (row == zusatzspalten_.end()) return std::string();
  const auto found = row->second.find(columnName);
  return found == row->second.end() ? std::string() : found->second;
}

// The categories must be complete and in the order of getKategoriespalten(); a partial list finds
// nothing. The set drops repeated keys and sorts them, so the table order is lost. Formats without
// a table always give an empty set.
std::set<std::string> FormatDefinitionString::getWerteZuKategorien(const std::vector<std::string>& categories) const {
  std::set<std::string> values;
  const auto found = kategorien_.find(categories);
  if (found == kategorien_.end()) return values;
  for (const Zeile& row : found->second) {
    const auto keyCell = row.find(schluesselspalte_);
    if (keyCell != row.end()) values.insert(keyCell->second);
  }
  return values;
}

}  // namespace dravelrules_51_0
