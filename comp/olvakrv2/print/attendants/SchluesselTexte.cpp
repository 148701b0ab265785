// Legal-form and religion texts of the print-out.
#include <map>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/print/attendants/BasicIteratorAttendant.h"
#include "util/Conversions.h"
#include "util/GermanNumberText.h"

namespace olva::print2 {

using krv2::LogLine;

namespace {

// Built once on the first call and shared afterwards. The numbering has gaps, such as 17, 18 and
// 30, which rechtsformText reports as unknown. The values are string literals, so the pointers
// stay valid for the whole run.
const std::map<int, const char*>& rechtsformen() {
  static const std::map<int, const char*> texte{
      {11, "Hausgewerbetreibende oder gleichgestellte Person nach dem Heimarbeitergesetz"},
      {12, "Sonstige(r) Einzelgewerbetreibende(r) (außer Hausgewerbetreibende oder gleichgestellte Person nach dem "
           "Heimarbeitergesetz)"},
      {13, "Land- oder Forstwirt"},
      {14, "Angehörige(r) der freien Berufe"},
      {15, "Sonstige selbstständig tätige Person"},
      {16, "Person mit Beteiligungen an gewerbl. Personengesellschaften"},
      {19, "Sonstige natürliche Person"},
      {20, "Atypische stille Gesellschaft"},
      {21, "Offene Handelsgesellschaft"},
      {22, "Kommanditgesellschaft"},
      {23, "GmbH u. Co. KG"},
      {24, "GmbH u. Co. OHG"},
      {25, "Aktiengesellschaft u. Co. KG"},
      {26, "Aktiengesellschaft u. Co. OHG"},
      {27, "Gesellschaft des bürgerlichen Rechts"},
      {28, "Europäische wirtschaftliche Interessenvereinigung"},
      {29, "Sonstige Personengesellschaft (z.B. Grundstücksgemeinschaft o.Ä.)"},
      {31, "Aktiengesellschaft"},
      {32, "Kommanditgesellschaft auf Aktien"},
      {33, "Kolonialgesellschaft"},
      {34, "Bergrechtliche Gewerkschaft"},
      {35, "Gesellschaft mit beschränkter Haftung"},
      {36, "Europäische Aktiengesellschaft"},
      {37, "Unternehmergesellschaft (haftungsbeschränkt)"},
      {39, "Sonstige Kapitalgesellschaft"},
      {41, "Kreditgenossenschaft, die Kredite ausschließlich an ihre Mitglieder gewährt"},
      {42, "Zentralkasse, die Kredite ausschließlich an ihre Mitglieder gewährt und sich auf genossenschaftl. "
           "Aufgaben beschränkt"},
      {43, "Landwirtschaftl. Nutzungs- oder Verwaltungsgenossenschaft"},
      {44, "Realgemeinde"},
      {45, "SCE Europäische Genossenschaft"},
      {49, "Andere Erwerbs- oder Wirtschaftsgenossenschaft"},
      {51, "Versicherungsverein auf Gegenseitigkeit"},
      {59, "Sonstige juristische Person des privaten Rechts"},
      {61, "Nichtrechtsfähiger Verein, Anstalt, Stiftung oder anderes Zweckvermögen"},
      {71, "Staatsbank"},
      {72, "Öffentliche oder unter Staatsaufsicht stehende Sparkasse"},
      {73, "Sonstige Kreditanstalt des öffentlichen Rechts"},
      {74, "Öffentl.-rechtl. Versorgungs-, Verkehrs- oder Hafenbetrieb"},
      {79, "Sonstiger Betrieb gewerblicher Art von jur. Personen des öffentlichen Rechts"},
      {81, "Gebietskörperschaft"},
      {82, "Öffentl.-rechtl. Religionsgemeinschaft"},
      {83, "Sonstige juristische Personen des öffentlichen Rechts"},
      {91, "Ausländische Körperschaft"},
      {92, "Ausländische Personengesellschaft"},
      {99, "Sonstige ausländische Rechtsform"},
  };
  return texte;
}

// Texts from 2012 on, before 2012, and the first year of the older text
// (0: always).
struct Religion {
  // Null means that the key has no text for 2012 and later; religionText then gives the
  // unknown-key text, as for "08" in 2012.
  const char* ab2012;
  // Null means that the key has no text before 2012, as for "25" to "29".
  const char* vor2012;
  // Limits only the older text and plays no part from 2012 on. With 2000, the year 1999 gives the
  // unknown-key text and 2000 gives vor2012.
  int vor2012Ab;
};

// Keys are compared as text, so the leading zero counts: "01" is found, "1" is not. Key "10" is
// left out on purpose, because religionText handles it before the lookup.
const std::map<std::string, Religion>& religionen() {
  static const std::map<std::string, Religion> texte{
      {"01", {"Evangelisch-lutherisch", "evangelisch-lutherisch", 0}},
      {"02", {"Evangelisch", "evangelisch", 0}},
      {"03", {"Römisch-katholisch", "römisch-katholisch", 0}},
      {"04", {"Altkatholisch", "altkatholisch", 0}},
      {"05", {"Evangelisch-reformiert", "evangelisch-reformiert", 0}},
      {"06", {nullptr, "evangelisch-uniert", 0}},
      {"07", {"Französisch-reformiert", "franz. reformiert", 0}},
      {"08", {nullptr, "israelitisch", 0}},
      {"09", {nullptr, "jüdisch", 0}},
      {"11", {"nicht kirchensteuerpflichtig", "keine Religion", 0}},
      {"12", {"Israelitische Religionsgemeinschaft Württemberg", "israelitisch-württembergisch", 0}},
      {"13", {"Freireligiöse Landesgemeinde Baden", "freireligiös - badisch", 0}},
      {"14", {"Freireligiöse Landesgemeinde Pfalz", "freireligiös - Pfalz", 0}},
      {"15", {"Freireligiöse Gemeinde Mainz", "freireligiös - Mainz", 0}},
      {"16", {"Freie Religionsgemeinschaft Alzey", "freie Religionsgemeinschaft Alzey", 0}},
      {"17", {"Freireligiöse Gemeinde Offenbach", "freireligiöse Gemeinde Offenbach", 0}},
      {"18", {"Jüdische Gemeinde Frankfurt (Hessen)", "israelitische Kultussteuer Frankfurt", 0}},
      {"19", {"Jüdische Gemeinden im Landesverband Hessen", "israelitische Kultussteuer Land Hessen", 0}},
      {"20", {"Evangelisch-reformierte Kirche Bückeburg", "evangelisch-reformierte Kirche Bückeburg", 2000}},
      {"21", {"Evangelisch-reformierte Kirche Stadthagen", "evangelisch-reformierte Kirche Stadthagen", 2000}},
      {"22", {"Evangelisch-reformierte Gemeinde Göttingen", "evangelisch-reformierte Gemeinde Göttingen", 2000}},
      {"23", {"Jüdische Gemeinde Hannover", "jüdische Gemeinde Hannover", 2000}},
      {"24", {"Jüdische Gemeinde Hamburg", "jüdische Gemeinde Hamburg", 2006}},
      {"25", {"Israelitische Religionsgemeinschaft Baden", nullptr, 0}},
      {"26", {"Landesverband der israelitischen Kultusgemeinden in Bayern", nullptr, 0}},
      {"27", {"Jüdische Kultusgemeinden Bad Kreuznach und Koblenz", nullptr, 0}},
      {"28", {"Israelitisch (Saarland)", nullptr, 0}},
      {"29", {"Nordrhein-Westfalen: Israelitisch (jüdisch)", nullptr, 0}},
  };
  return texte;
}

}  // namespace

// Text that is not an integer is rejected before the conversion. The fallback value 0 is no key of
// the table, so a failed conversion would also end in the unknown text. For example, "35" gives
// "Gesellschaft mit beschränkter Haftung", while "30" and "abc" give kSchluesselUnbekannt.
std::string rechtsformText(const std::string& schluessel) {
  if (!util::isInteger(schluessel)) return kSchluesselUnbekannt;
  const auto it = rechtsformen().find(util::toIntOrDefault(schluessel, 0));
  return it == rechtsformen().end() ? kSchluesselUnbekannt : it->second;
}

const char* religionText(const std::string& schluessel, int steuerjahr) {
  // Null is reserved for this key, so a caller can tell "use the free text" from "unknown key";
  // the other paths return a real text.
  if (schluessel == "10") return nullptr;
  const auto it = religionen().find(schluessel);
  if (it == religionen().end()) return kSchluesselUnbekannt;
  const Religion& r = it->second;
  // The year selects the column first, and the lower bound is checked only before 2012. Key "24"
  // gives nothing for 2005, "jüdische Gemeinde Hamburg" from 2006 to 2011 and "Jüdische Gemeinde
  // Hamburg" from 2012 on.
  const char* text = steuerjahr >= 2012 ? r.ab2012 : steuerjahr >= r.vor2012Ab ? r.vor2012 : nullptr;
  return text == nullptr ? kSchluesselUnbekannt : text;
}

std::string freieReligionKennung(const std::string& kennung) {
  // The limits are parsed from text like the identifier itself, because a C++ integer literal with
  // a leading zero would be read as octal.
  const auto nummer = [](const char* text) { return util::toIntOrDefault(text, 0); };
  if (kennung.size() != 7 || !util::allDigits(kennung)) return std::string();
  const int n = util::toIntOrDefault(kennung, 0);
  // Accepts two single identifiers and two closed ranges. "0100421" still passes, while "0100403"
  // and "0100422" do not, so a free-text identifier from this group is not mapped a second time.
  const bool passt = n == nummer("0100402") || (n >= nummer("0100410") && n <= nummer("0100421")) ||
                     n == nummer("0101002") || (n >= nummer("0101010") && n <= nummer("0101021"));
  if (!passt) return std::string();
  std::string text = util::toString(n + 20);
  // The conversion to a number dropped the leading zero, so the text is padded back to seven
  // digits: "0101021" becomes 101021, then 101041, then "0101041". The accepted ranges keep the
  // sum at six digits, so the subtraction cannot underflow.
  return std::string(7 - text.size(), '0') + text;
}

std::string BasicIteratorAttendant::getRechtsformText(const DataField& feld) { return rechtsformText(feld.getValue()); }

// Turns a religion key into its printed text. The service is fetched first, so without it the
// result is empty even for keys that have a fixed text.
std::string BasicIteratorAttendant::mapReligionSchluessel(FormatState& state, const DataField& feld, int steuerjahr) {
  BaseIntrusivePtr<DataSetServiceOlvaDataImpl> service;
  if (!getDataSetService(state, service)) return std::string();
  const std::string schluessel = feld.getValue();
  std::string kennung = feld.getKennung();
  // Identifiers may come as a path, but freieReligionKennung expects the bare seven digits, so
  // only the part after the last slash is kept: "/A/0100402" gives "0100402".
  if (const std::size_t slash = kennung.rfind('/'); slash != std::string::npos) kennung = kennung.substr(slash + 1);
  LogLine(krv2::kLogDetail) << "Veranlagerungszeitraum fuer Religion: " << steuerjahr;
  const std::string freiesFeld = freieReligionKennung(kennung);
  LogLine(krv2::kLogDetail) << "Religionskey wird ersetzt";
  // Returns for every key except "10", including unknown ones; what follows handles the free text
  // only.
  if (const char* text = religionText(schluessel, steuerjahr)) return text;
  LogLine(krv2::kLogDetail) << "freieReligionField gelesen.";
  // An identifier without a free-text partner skips the lookup. If the partner field exists, its
  // value is returned as it is, even when empty.
  if (const auto frei = freiesFeld.empty() ? nullptr : service->getDataField(freiesFeld)) return frei->getValue();
  // The capital letter follows the same change in 2012 as the texts in the table.
  return steuerjahr >= 2012 ? "Sonstige" : "sonstige";
}

}  // namespace olva::print2
