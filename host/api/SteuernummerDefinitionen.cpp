/*
 * Answers questions about tax numbers from two tables: the Land definitions, read from JSON in the
 * constructor, and the tax offices, read from CSV and replaceable later through loadFinanzaemter.
 * A Land number leads to a place in laender_, and the layout, check-digit and abbreviation lookups
 * start from the Land found there. Office lookups use a map, with a bitset beside it for plain
 * membership tests. Formatierung and Pruefziffernverfahren objects hold copies of their data, so
 * they stay valid when the tables change or go away. Unknown input gives null, an empty value,
 * false or kUnknown, while malformed tables throw.
 */
#include "host/api/SteuernummerDefinitionen.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "embedded/finanzaemter_auswahl.h"
#include "embedded/steuernummer_definitionen.h"
#include "host/api/FileReading.h"

namespace olva::subhost {
namespace {

using nlohmann::json;

class Formatierung final : public plugin2::iface::IHostFormatierung {
 public:
  explicit Formatierung(const Layout& layout) : layout_(layout) {}
  int getStellenBezirk() const override { return layout_.stellenBezirk; }
  int getStellenFinanzamt() const override { return layout_.stellenFinanzamt; }
  int getStellenPruefziffer() const override { return layout_.stellenPruefziffer; }
  int getStellenUnterscheidung() const override { return layout_.stellenUnterscheidung; }
  std::string getText1() const override { return layout_.text1; }
  std::string getText2() const override { return layout_.text2; }
  std::string getText3() const override { return layout_.text3; }
  std::string getText4() const override { return layout_.text4; }

 private:
  Layout layout_;
};

class Pruefziffernverfahren final : public plugin2::iface::IHostPruefziffernverfahren {
 public:
  explicit Pruefziffernverfahren(const Verfahren& verfahren) : verfahren_(verfahren) {}
  std::string getBezeichnung() const override { return verfahren_.name; }
  std::vector<int> getFaktoren() const override { return verfahren_.faktoren; }
  std::vector<int> getSummanden() const override { return verfahren_.summanden; }

 private:
  Verfahren verfahren_;
};

Layout readLayout(const json& j) {
  Layout layout;
  layout.stellenFinanzamt = j.at("finanzamt").get<int>();
  layout.stellenBezirk = j.at("bezirk").get<int>();
  layout.stellenUnterscheidung = j.at("unterscheidung").get<int>();
  layout.stellenPruefziffer = j.at("pruefziffer").get<int>();
  layout.text1 = j.at("text1").get<std::string>();
  layout.text2 = j.at("text2").get<std::string>();
  layout.text3 = j.at("text3").get<std::string>();
  layout.text4 = j.at("text4").get<std::string>();
  // toLaenderformat relies on these limits. At most 4 office digits keep its 4 - f from wrapping
  // below zero, and district and distinguishing digits together must fill the 7 places after the
  // '0' at index 4: 3 + 4 passes, 3 + 3 is refused.
  if (layout.stellenFinanzamt < 1 || layout.stellenFinanzamt > 4 || layout.stellenBezirk < 1 ||
      layout.stellenUnterscheidung < 0 || layout.stellenBezirk + layout.stellenUnterscheidung != 7)
    throw std::runtime_error("ungueltiges Layout");
  return layout;
}

Verfahren readVerfahren(const json& j) {
  Verfahren verfahren;
  verfahren.name = j.at("name").get<std::string>();
  verfahren.faktoren = j.at("faktoren").get<std::vector<int>>();
  // at() throws when a key is missing, while value() falls back to a default. So a method may
  // leave out "summanden" and "wenn", and a condition its "bezirke", but nothing else read here.
  verfahren.summanden = j.value("summanden", std::vector<int>{});
  for (const json& w : j.value("wenn", json::array())) {
    Verfahren::Bedingung bedingung;
    bedingung.finanzaemter = w.at("finanzaemter").get<std::vector<int>>();
    for (const json& range : w.value("bezirke", json::array()))
      bedingung.bezirke.push_back({range.at(0).get<int>(), range.at(1).get<int>()});
    verfahren.wenn.push_back(std::move(bedingung));
  }
  return verfahren;
}

// The office must be listed, and if the condition names district ranges, the district must lie in
// one of them. Both ends of a range belong to it: 100 to 199 takes in 199 but not 200.
bool applies(const Verfahren::Bedingung& bedingung, int bufa, int bezirk) {
  if (std::find(bedingung.finanzaemter.begin(), bedingung.finanzaemter.end(), bufa) == bedingung.finanzaemter.end())
    return false;
  if (bedingung.bezirke.empty()) return true;
  return std::any_of(bedingung.bezirke.begin(), bedingung.bezirke.end(),
                     [bezirk](const BezirkRange& r) { return bezirk >= r.from && bezirk <= r.to; });
}

bool allDigits(std::string_view text) {
  // The check for empty text is needed because all_of answers true when there is nothing to test.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> toNumber(std::string_view text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Takes the whole text or nothing: "12a" stops before the end, and a value beyond int sets ec.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string_view text(const unsigned char* data, std::size_t size) {
  // The view points into the embedded array without copying it. Its length comes from size, so the
  // data needs no closing NUL.
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

SteuernummerDefinitionen::SteuernummerDefinitionen(std::string_view definitionJson, std::string_view finanzamtCsv) {
  try {
    const json doc = json::parse(definitionJson);
    for (const json& l : doc.at("laender")) {
      Land land;
      land.kuerzel = l.at("kuerzel").get<std::string>();
      land.name = l.at("name").get<std::string>();
      land.layout = readLayout(l.at("layout"));
      for (const json& v : l.at("verfahren")) land.verfahren.push_back(readVerfahren(v));
      for (const json& m : l.value("negativmuster", json::array()))
        land.negativmuster.emplace_back(m.at("muster").get<std::string>(), m.value("beschreibung", ""));
      // laender_.size() is the place this Land is about to take, so its numbers must be entered
      // before the push_back below. Places are kept instead of pointers because laender_ may move
      // its elements as it grows. A number listed under two Länder belongs to the one read last.
      for (const json& nummer : l.at("nummern")) landByNummer_[nummer.get<int>()] = laender_.size();
      laender_.push_back(std::move(land));
    }
    // The flat table is filled from the finished map, so both agree on a number that was listed
    // twice. Numbers outside 0 to 99 are found through the map alone.
    for (const auto& [nummer, place] : landByNummer_) {
      if (nummer >= 0 && nummer < kFlatLaender) flatLaender_[static_cast<std::size_t>(nummer)] = place + 1;
    }
    sperrliste_ = doc.value("telenummerSperrliste", std::vector<std::string>{});
  } catch (const json::exception& e) {
    throw std::runtime_error(std::string("Steuernummer-Definitionen fehlerhaft: ") + e.what());
  }
  readFinanzaemter(finanzamtCsv, "eingebaute Finanzamtsliste");
}

SteuernummerDefinitionen SteuernummerDefinitionen::builtIn() {
  return SteuernummerDefinitionen(
      text(krv_embedded::steuernummer_definitionen, krv_embedded::steuernummer_definitionen_size),
      text(krv_embedded::finanzaemter_auswahl, krv_embedded::finanzaemter_auswahl_size));
}

void SteuernummerDefinitionen::loadFinanzaemter(const std::string& csvPath) {
  constexpr std::uintmax_t kMaxBytes = 16 * 1024 * 1024;
  const FileRead read = readRegularFile(csvPath, kMaxBytes);
  if (read.status != ReadStatus::kOk)
    throw std::runtime_error(describeReadFailure(read, "Die Finanzamtsliste", csvPath, kMaxBytes));
  readFinanzaemter(read.content, csvPath);
}

void SteuernummerDefinitionen::readFinanzaemter(std::string_view csv, const std::string& source) {
  std::map<int, Finanzamt> table;
  std::istringstream lines{std::string(csv)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // getline removes only the '\n', so in a CRLF file the '\r' would otherwise become part of the
    // office name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || number == 1) continue;  // header bufa,land,name
    // The first two commas split the line, and later ones belong to the name: "1121,BE,Mitte,
    // Nord" gives the name "Mitte, Nord". Requiring the first comma at index 4 makes the number
    // column exactly four characters wide.
    const auto first = line.find(',');
    const auto second = first == std::string::npos ? first : line.find(',', first + 1);
    const auto bufa = first == std::string::npos ? std::nullopt : toNumber(std::string_view(line).substr(0, first));
    if (second == std::string::npos || !bufa || first != 4)
      throw std::runtime_error(source + ", Zeile " + std::to_string(number) +
                               ": erwartet werden die Spalten bufa,land,name (vierstellige Nummer, Land, Name)");
    // An office number that appears twice keeps its last line.
    table[*bufa] = {line.substr(first + 1, second - first - 1), line.substr(second + 1)};
  }
  std::bitset<kFlatBufa> flat;
  for (const auto& entry : table) {
    if (entry.first >= 0 && entry.first < kFlatBufa) flat.set(static_cast<std::size_t>(entry.first));
  }
  // The members are replaced only after the whole text has been read, so a bad line throws and
  // leaves the previous offices in use. They must change together, because isBufaNummer asks the
  // bitset and getFinanzamtName the map.
  finanzaemter_ = std::move(table);
  flatBufa_ = flat;
}

// The pointer leads into laender_, which is filled in the constructor, so callers use it only
// while this object exists. In the flat table an entry of 3 means laender_[2].
const Land* SteuernummerDefinitionen::findLand(int nummer) const {
  if (nummer >= 0 && nummer < kFlatLaender) {
    const std::size_t place = flatLaender_[static_cast<std::size_t>(nummer)];
    return place == 0 ? nullptr : &laender_[place - 1];
  }
  const auto it = landByNummer_.find(nummer);
  return it == landByNummer_.end() ? nullptr : &laender_[it->second];
}

plugin2::iface::IHostFormatierung* SteuernummerDefinitionen::getFormatierung(int land) const {
  const Land* found = findLand(land);
  // The new object is not kept here, so it passes to the caller. Null means that the Land number
  // is unknown.
  return found ? new Formatierung(found->layout) : nullptr;
}

bool SteuernummerDefinitionen::isBufaNummer(int bufa) const {
  if (bufa >= 0 && bufa < kFlatBufa) return flatBufa_.test(static_cast<std::size_t>(bufa));
  return finanzaemter_.count(bufa) > 0;
}

plugin2::iface::IHostPruefziffernverfahren* SteuernummerDefinitionen::getPruefziffernverfahren(int land, int bufa,
                                                                                               int bezirk) const {
  const Land* found = findLand(land);
  if (!found) return nullptr;
  const Verfahren* fallback = nullptr;
  // The first method in file order with a matching condition wins. One without conditions is only
  // remembered, since a matching method may still follow it, and if there are several of these the
  // first counts. Null is left for an unknown Land or one where nothing applies.
  for (const Verfahren& v : found->verfahren) {
    if (v.wenn.empty()) {
      if (!fallback) fallback = &v;
      continue;
    }
    if (std::any_of(v.wenn.begin(), v.wenn.end(), [&](const auto& b) { return applies(b, bufa, bezirk); }))
      return new Pruefziffernverfahren(v);
  }
  return fallback ? new Pruefziffernverfahren(*fallback) : nullptr;
}

std::string SteuernummerDefinitionen::getLandeskuerzel(int land) const {
  const Land* found = findLand(land);
  return found ? found->kuerzel : std::string();
}

plugin2::iface::Negativmuster SteuernummerDefinitionen::getNummernliste(int land) const {
  const Land* found = findLand(land);
  return found ? found->negativmuster : plugin2::iface::Negativmuster{};
}

bool SteuernummerDefinitionen::isLandeskuerzel(const std::string& kuerzel) const {
  return std::any_of(laender_.begin(), laender_.end(), [&](const Land& l) { return l.kuerzel == kuerzel; });
}

bool SteuernummerDefinitionen::isEWAzNummer(int nummer) const { return isBufaNummer(nummer); }

int SteuernummerDefinitionen::toLaenderformat(const std::string& steuernummer, std::string& laenderformat) const {
  // The steps below count on these checks: 13 characters keep each substr within the text, and
  // digits alone ensure that toNumber gives a value to dereference. Index 4 must hold the filler
  // '0', which the result leaves out.
  if (steuernummer.size() != 13 || !allDigits(steuernummer) || steuernummer[4] != '0') return kUnknown;
  const Land* land = findLand(*toNumber(std::string_view(steuernummer).substr(0, 2)));
  if (!land) return kUnknown;
  const Layout& l = land->layout;
  const std::size_t f = static_cast<std::size_t>(l.stellenFinanzamt);
  const std::size_t b = static_cast<std::size_t>(l.stellenBezirk);
  const std::size_t u = static_cast<std::size_t>(l.stellenUnterscheidung);
  // With f = 2, b = 3 and u = 4, 1121081508150 splits into 21, 815, 0815 and 0. If text2 and text3
  // are "/" and the other two empty, the result is 21/815/08150. As b + u is 7, exactly one digit
  // remains for the last part.
  laenderformat = l.text1 + steuernummer.substr(4 - f, f) + l.text2 + steuernummer.substr(5, b) + l.text3 +
                  steuernummer.substr(5 + b, u) + l.text4 + steuernummer.substr(5 + b + u);
  return 0;
}

int SteuernummerDefinitionen::getFinanzamtName(const std::string& bufa, std::string& zeile1, std::string& zeile2,
                                               std::string& land, std::string& kuerzel, std::string& reserve,
                                               int /*flags*/) const {
  // The length is checked on the text because the number loses leading zeros: "0101" is looked up
  // as 101, but "101" is refused.
  const auto nummer = bufa.size() == 4 ? toNumber(bufa) : std::nullopt;
  const auto it = nummer ? finanzaemter_.find(*nummer) : finanzaemter_.end();
  if (it == finanzaemter_.end()) return kUnknown;
  zeile1 = "Finanzamt";
  zeile2 = it->second.name;
  land = it->second.land;
  // The first two of the four digits are the Land number: 1121 / 100 is 11. If no Land has that
  // number, kuerzel becomes empty and the call still succeeds.
  kuerzel = getLandeskuerzel(*nummer / 100);
  reserve.clear();
  return 0;
}

int SteuernummerDefinitionen::convertToBescheidEWAz(const std::string& aktenzeichen,
                                                    std::string& bescheidform) const {
  // Any length is accepted, as long as there is at least one character and all are digits. The
  // text is then passed on unchanged.
  if (!allDigits(aktenzeichen)) return kUnknown;
  bescheidform = aktenzeichen;
  return 0;
}

}  // namespace olva::subhost
