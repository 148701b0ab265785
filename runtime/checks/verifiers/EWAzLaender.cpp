/*
 * Supplies the per-state data for unit-value file numbers: display mask, lengths, kind digit, tax
 * offices and check weights. Compact constant tables are turned into searchable containers on
 * first use and stay unchanged afterwards, so the pointers and references handed out remain usable
 * while the program runs. A caller first finds the state, then uses its check method to fetch the
 * weights; tax offices are looked up separately by the first two digits of the number.
 */
#include "runtime/checks/verifiers/EWAzLaender.h"

#include <map>
#include <string_view>

#include "runtime/checks/verifiers/PseudoMuster.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

// The masks stand apart from the state table because several states share one, as with kM2 and
// kM3. pseudoMusterAlsRegex translates them when the table is built.
constexpr const char* kM1 = "ZZ-ZZZ-9-ZZZZZZ-ZZZ-Z@BB|ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";
constexpr const char* kM2 = "ZZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
constexpr const char* kM3 = "ZZ-ZZZ-ZZZZZ@BB";
constexpr const char* kM4 = "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";
constexpr const char* kM5 = "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
constexpr const char* kM6 = "ZZZ-ZZZ-Z-ZZZZZ-Z@BB";

// Constant form of EWAzLand with the mask still as text. The rows of kLaender are filled by
// position, so the order of the fields must not change alone.
struct LandZeile {
  const char* kuerzel;
  std::int32_t nummer;
  const char* maske;
  // Of the four internal office digits, the display form shows this many; the missing leading ones
  // come from nummer. BY shows three, so 123 becomes 9123.
  std::size_t finanzamtStellen;
  std::size_t laenge;
  char artZiffer;
  int pruefverfahren;
};

constexpr LandZeile kLaender[] = {
    {"BW", 28, kM1, 2, 18, '4', 1}, {"BY", 9, kM2, 3, 18, '4', 0},  {"BE", 11, kM3, 2, 12, '0', 3},
    {"BB", 30, kM2, 3, 18, '4', 0}, {"HB", 24, kM3, 2, 12, '0', 3}, {"HH", 22, kM3, 2, 12, '0', 3},
    {"HE", 26, kM4, 2, 18, '4', 1}, {"MV", 40, kM2, 3, 18, '4', 0}, {"NI", 23, kM5, 2, 18, '4', 2},
    {"NW", 5, kM6, 3, 14, '5', 4},  {"RP", 27, kM2, 3, 18, '4', 0}, {"SL", 10, kM2, 3, 18, '4', 0},
    {"SN", 32, kM2, 3, 18, '4', 0}, {"ST", 31, kM2, 3, 18, '4', 0}, {"SH", 21, kM3, 2, 12, '0', 3},
    {"TH", 41, kM2, 3, 18, '4', 0},
};

// Single numbers and inclusive ranges, by state prefix.
constexpr std::pair<std::int32_t, const char*> kFinanzaemter[] = {
    {10, "1010, 1055, 1060"},
    {11, "1100-1114, 1116-1127, 1129-1137, 1139-1190, 1192-1199"},
    {21, "2171-2192"},
    {22, "2216"},
    {23, "2313-2323, 2326-2331, 2333-2336, 2338, 2340-2341, 2343-2361, 2363-2370, 2375-2376, 2378-2379, 2388"},
    {24, "2457, 2477"},
    {26, "2601-2647"},
    {27, "2701-2702, 2706, 2708-2710, 2719, 2722-2724, 2726-2727, 2729-2732, 2735, 2740-2744"},
    {28, "2801, 2804-2812, 2814-2816, 2818-2823, 2830-2859, 2861-2865, 2869-2871, 2874, 2876-2891, 2899"},
    {30, "3046, 3048-3053, 3056-3057, 3061-3062, 3064-3065"},
    {31, "3102-3103, 3105-3108, 3110, 3112, 3114-3119"},
    {32, "3202, 3204, 3207-3210, 3213-3214, 3217-3218, 3220, 3222-3224, 3227-3228, 3232, 3236-3239"},
    {40, "4072, 4075, 4079-4082, 4084, 4086-4087, 4090"},
    {41, "4151, 4154-4157, 4159, 4161-4162, 4165-4166, 4171"},
    {51, "5101-5183"},
    {52, "5201-5283"},
    {53, "5301-5384"},
    {91, "9102-9115, 9117, 9119, 9121, 9123-9127, 9131-9132, 9134, 9138-9142, 9151-9154, 9156-9157, 9159, "
         "9161-9163, 9168-9171"},
    {92, "9201-9208, 9211-9212, 9216-9218, 9220-9223, 9227-9231, 9235, 9241, 9244, 9247-9249, 9252, "
         "9254-9255, 9257-9259"},
};

// Expands a list such as "2338, 2340-2341" into the set 2338, 2340, 2341.
std::set<std::int32_t> alsMenge(std::string_view liste) {
  std::set<std::int32_t> menge;
  std::vector<std::string> eintraege;
  RtStringUtil::split(liste, ',', eintraege);
  for (const std::string& eintrag : eintraege) {
    // For a single number the search gives npos; substr then takes the whole entry and the range
    // has equal ends.
    const std::size_t strich = eintrag.find('-');
    const std::int32_t von = RtStringUtil::toLong(eintrag.substr(0, strich));
    const std::int32_t bis = strich == std::string::npos ? von : RtStringUtil::toLong(eintrag.substr(strich + 1));
    for (std::int32_t n = von; n <= bis; ++n) menge.insert(n);
  }
  return menge;
}

// Compiles the masks once, on first use. The vector is const afterwards, so addresses of its
// elements stay valid.
const std::vector<EWAzLand>& laender() {
  static const std::vector<EWAzLand> tabelle = [] {
    std::vector<EWAzLand> t;
    for (const LandZeile& z : kLaender)
      t.push_back({z.kuerzel, z.nummer, RegexPattern(pseudoMusterAlsRegex(z.maske)), z.finanzamtStellen, z.laenge,
                   z.artZiffer, z.pruefverfahren});
    return t;
  }();
  return tabelle;
}

}  // namespace

const EWAzLand* findeEWAzLand(std::int32_t nummer) {
  for (const EWAzLand& land : laender())
    if (land.nummer == nummer) return &land;
  return nullptr;
}

// Compares exactly, so "by" does not find BY.
const EWAzLand* findeEWAzLand(const std::string& kuerzel) {
  for (const EWAzLand& land : laender())
    if (land.kuerzel == kuerzel) return &land;
  return nullptr;
}

// The key is not the state number: North Rhine-Westphalia has number 5 but prefixes 51 to 53, and
// Bavaria has 9 but 91 and 92.
const std::set<std::int32_t>& ewazFinanzaemter(std::int32_t prefix) {
  static const std::map<std::int32_t, std::set<std::int32_t>> tabelle = [] {
    std::map<std::int32_t, std::set<std::int32_t>> t;
    for (const auto& [p, liste] : kFinanzaemter) t.emplace(p, alsMenge(liste));
    return t;
  }();
  // A lasting empty set, so that a reference can also be returned for an unknown prefix.
  static const std::set<std::int32_t> keine;
  const auto it = tabelle.find(prefix);
  return it == tabelle.end() ? keine : it->second;
}

// Position i belongs to digit i after the kind digit has been removed, and the check digit has no
// weight. Hence 17 weights serve numbers of 18 digits and 13 weights serve those of 14. Method 3
// has no entry and would get the empty vector.
const std::vector<int>& ewazGewichte(int pruefverfahren) {
  static const std::map<int, std::vector<int>> gewichte = {
      {0, {0, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2}},
      {1, {0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}},
      {2, {0, 0, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7}},
      {4, {0, 1, 2, 3, 4, 7, 8, 9, 2, 3, 4, 7, 8}},
  };
  static const std::vector<int> keine;
  const auto it = gewichte.find(pruefverfahren);
  return it == gewichte.end() ? keine : it->second;
}

}  // namespace dravelrules_51_0
