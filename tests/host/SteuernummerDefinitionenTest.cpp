/*
 * Checks the lookups behind the tax number rules. The first two digits of a 13-digit number select
 * a Land with its layout, short name, check digit method and number patterns, and the first four
 * select a tax office from a second table. Most tests read one shared built-in instance; those
 * that load or define tables make an object of their own. The tests compare the method's name and
 * factors and do not compute a check digit. Unknown keys give null or empty results, while
 * malformed definitions throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/fixtures/TempDir.h"
#include "host/api/SteuernummerDefinitionen.h"

namespace olva::subhost {
namespace {

// Built at the first call and then shared as a constant, so no test can alter the tables for
// another.
const SteuernummerDefinitionen& defs() {
  static const SteuernummerDefinitionen built = SteuernummerDefinitionen::builtIn();
  return built;
}

// The published example of every Land: 13-digit form and layout of its Land.
struct Example {
  // Four digits of the office, a 0, the district, the distinguishing number and the check digit:
  // 2893 0 815 0815 2 becomes 93815/08152. In NW the district has four digits, so 5133 0 8150 815
  // 9 becomes 133/8150/8159.
  const char* federal;
  const char* regional;
  const char* kuerzel;
  const char* verfahren;
};
const Example kExamples[] = {
    {"2893081508152", "93815/08152", "BW", "2er-Verfahren"},
    {"9181081508155", "181/815/08155", "BY", "11er-Verfahren"},
    {"1121081508150", "21/815/08150", "BE", "11er-Verfahren"},
    {"3048081508155", "048/815/08155", "BB", "11er-Verfahren"},
    {"2475081508152", "75 815 08152", "HB", "11er-Verfahren"},
    {"2202081508156", "02/815/08156", "HH", "11er-Verfahren"},
    {"2613081508153", "013 815 08153", "HE", "2er-Verfahren"},
    {"4079081508151", "079/815/08151", "MV", "11er-Verfahren"},
    {"2324081508151", "24/815/08151", "NI", "11er-Verfahren"},
    {"5133081508159", "133/8150/8159", "NW", "11er-Verfahren-NRW"},
    {"2722081508154", "22/815/08154", "RP", "modifiziertes 11er-Verfahren"},
    {"1010081508182", "010/815/08182", "SL", "11er-Verfahren"},
    {"3201012312340", "201/123/12340", "SN", "11er-Verfahren"},
    {"3101081508154", "101/815/08154", "ST", "11er-Verfahren"},
    {"2129081508158", "29/815/08158", "SH", "2er-Verfahren"},
    {"4151081508156", "151/815/08156", "TH", "11er-Verfahren"},
};

// Reads decimal digits even with leading zeros, so "0815" gives 815. A part without digits would
// throw.
int number(const std::string& text, std::size_t pos, std::size_t len) { return std::stoi(text.substr(pos, len)); }

TEST(SteuernummerDefinitionen, EveryLandLaysOutAndChecksItsPublishedExample) {
  for (const Example& e : kExamples) {
    const std::string federal = e.federal;
    const int land = number(federal, 0, 2);
    std::string regional;
    EXPECT_EQ(defs().toLaenderformat(federal, regional), 0) << federal;
    EXPECT_EQ(regional, e.regional);
    EXPECT_EQ(defs().getLandeskuerzel(land), e.kuerzel);
    EXPECT_TRUE(defs().isLandeskuerzel(e.kuerzel));

    const std::unique_ptr<plugin2::iface::IHostFormatierung> layout(defs().getFormatierung(land));
    ASSERT_TRUE(layout) << federal;
    // The district starts after the office and the fixed 0, and its length comes from the layout:
    // three digits give 815, the four of NW give 8150. The layout therefore has to be fetched
    // before the method.
    const int bezirk = number(federal, 5, static_cast<std::size_t>(layout->getStellenBezirk()));
    // The returned objects belong to the caller, hence the unique_ptr around each call.
    const std::unique_ptr<plugin2::iface::IHostPruefziffernverfahren> method(
        defs().getPruefziffernverfahren(land, number(federal, 0, 4), bezirk));
    ASSERT_TRUE(method) << federal;
    EXPECT_EQ(method->getBezeichnung(), e.verfahren) << federal;
    // One factor for each of the twelve digits before the check digit.
    EXPECT_EQ(method->getFaktoren().size(), 12u) << federal;
  }
}

// The cases sit on the borders of the district ranges. For office 1121, districts 201 and 693 take
// variant B and 694 takes A; for 1116, 29 takes B, 30 takes A and 880 takes B again; for 1119 the
// change lies between 680 and 681. Variant A gives the office digits no weight, whereas B weights
// its last two with 2 and 9.
TEST(SteuernummerDefinitionen, BerlinChoosesItsVariantByOfficeAndDistrict) {
  const std::vector<int> variantA{0, 0, 0, 0, 0, 7, 6, 5, 8, 4, 3, 2};
  const std::vector<int> variantB{0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2};
  const struct {
    int bufa;
    int bezirk;
    const std::vector<int>& faktoren;
  } cases[] = {
      {1121, 815, variantA}, {1121, 201, variantB}, {1121, 693, variantB}, {1121, 694, variantA},
      {1116, 29, variantB},  {1116, 30, variantA},  {1116, 880, variantB}, {1119, 680, variantB},
      {1119, 681, variantA}, {1115, 815, variantB}, {1127, 300, variantA},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<plugin2::iface::IHostPruefziffernverfahren> method(
        defs().getPruefziffernverfahren(11, c.bufa, c.bezirk));
    ASSERT_TRUE(method);
    EXPECT_EQ(method->getFaktoren(), c.faktoren) << c.bufa << " " << c.bezirk;
  }
}

TEST(SteuernummerDefinitionen, UnknownLandsAndNumbersGiveNothing) {
  EXPECT_EQ(defs().getFormatierung(99), nullptr);
  EXPECT_EQ(defs().getPruefziffernverfahren(25, 2500, 100), nullptr);
  EXPECT_EQ(defs().getLandeskuerzel(25), "");
  EXPECT_TRUE(defs().getNummernliste(25).empty());
  EXPECT_FALSE(defs().isLandeskuerzel("XX"));
  // The refused numbers are empty, one digit short, one digit long, without the 0 in fifth place,
  // with a letter there, and of an unknown Land. None of them may touch the output.
  std::string out = "unberuehrt";
  for (const char* bad : {"", "289308150815", "28930815081522", "2893181508152", "2893o81508152", "9981081508155"})
    EXPECT_NE(defs().toLaenderformat(bad, out), 0) << bad;
  EXPECT_EQ(out, "unberuehrt");
}

TEST(SteuernummerDefinitionen, NegativePatternsCoverTheDistrictRules) {
  const auto byNrw = defs().getNummernliste(52);
  ASSERT_EQ(byNrw.size(), 2u);
  // The pattern spans all 13 digits: five for office and 0, four for the district, four for the
  // rest. It matches the districts 0000, 0998 and 0999.
  EXPECT_EQ(byNrw[0].first, "[0-9]{5}(0000|0998|0999)[0-9]{4}");
  EXPECT_EQ(defs().getNummernliste(91).size(), 2u);
  EXPECT_EQ(defs().getNummernliste(22).size(), 1u);
}

TEST(SteuernummerDefinitionen, OfficeTableBuiltInOrLoadedFromAFile) {
  EXPECT_TRUE(defs().isBufaNummer(2893));
  EXPECT_FALSE(defs().isBufaNummer(2202));
  std::string zeile1, zeile2, land, kuerzel, reserve;
  ASSERT_EQ(defs().getFinanzamtName("9181", zeile1, zeile2, land, kuerzel, reserve, 0), 0);
  EXPECT_EQ(zeile1 + " " + zeile2, "Finanzamt München Überschusseinkünfte");
  EXPECT_EQ(kuerzel, "BY");
  EXPECT_NE(defs().getFinanzamtName("918", zeile1, zeile2, land, kuerzel, reserve, 0), 0);

  TempDir dir;
  // Loading changes the object, so the test works on its own instance and not on the shared one.
  SteuernummerDefinitionen loaded = SteuernummerDefinitionen::builtIn();
  loaded.loadFinanzaemter(dir.file("fa.csv", "bufa,land,name\r\n2202,Hamburg,Hamburg-Mitte\r\n2203,Hamburg,Altona\r\n"));
  // The file replaces the built-in offices rather than adding to them: two remain, and 2893 is no
  // longer known. The header line is not counted, and CRLF line ends are accepted.
  EXPECT_EQ(loaded.finanzamtCount(), 2u);
  EXPECT_TRUE(loaded.isBufaNummer(2202));
  EXPECT_FALSE(loaded.isBufaNummer(2893));

  for (const char* bad : {"bufa,land,name\n22x2,Hamburg,Mitte\n", "bufa,land,name\n2202;Hamburg;Mitte\n"})
    EXPECT_THROW(loaded.loadFinanzaemter(dir.file("bad.csv", bad)), std::runtime_error) << bad;
  // A failed load keeps the former table, so the two offices are still there.
  EXPECT_EQ(loaded.finanzamtCount(), 2u);
  EXPECT_THROW(loaded.loadFinanzaemter(dir.path("fehlt.csv")), std::runtime_error);
}

// Numbers at and beyond the ends of the usual ranges are found as any other.
TEST(SteuernummerDefinitionen, NumbersOfEveryRangeAreFound) {
  // The text stops inside the open list of numbers, so that each use can append its own numbers
  // and closing brackets. The second Land is the same text with "K" exchanged for "L".
  const std::string land = R"({"kuerzel":"K","name":"N","layout":{"finanzamt":2,"bezirk":3,"unterscheidung":4,)"
                           R"("pruefziffer":1,"text1":"","text2":"/","text3":"/","text4":""},"verfahren":[],"nummern":[)";
  // This local object hides the function defs() for the rest of the test. Offices written as 0000
  // and 0042 are found as the numbers 0 and 42.
  const SteuernummerDefinitionen defs(
      "{\"laender\":[" + land + "0,99,100,-3]}," + std::string(land).replace(land.find("\"K\""), 3, "\"L\"") +
          "7]}]}",
      "bufa,land,name\n-123,L,A\n0000,L,B\n9999,L,C\n0042,L,D\n");
  const struct {
    int nummer;
    const char* kuerzel;
  } laender[] = {{0, "K"}, {99, "K"}, {100, "K"}, {-3, "K"}, {7, "L"}, {1, ""}, {101, ""}, {-1, ""}, {98, ""}};
  // The numbers next to listed ones, such as 1, 98, 101 and -1, must give an empty name.
  for (const auto& c : laender) EXPECT_EQ(defs.getLandeskuerzel(c.nummer), c.kuerzel) << c.nummer;
  for (const int bufa : {-123, 0, 42, 9999}) EXPECT_TRUE(defs.isBufaNummer(bufa)) << bufa;
  // 10000 and 10042 would wrongly hit the entries 0 and 42 if a lookup kept just the last four
  // digits.
  for (const int bufa : {-1, 1, 43, 9998, 10000, 10042}) EXPECT_FALSE(defs.isBufaNummer(bufa)) << bufa;
}

// The first text is no complete JSON; the second is, but its Land lacks the layout and the other
// parts. Both must fail in the constructor with the same type of exception, so no half-filled
// object comes about.
TEST(SteuernummerDefinitionen, MalformedDefinitionsAreRefused) {
  EXPECT_THROW(SteuernummerDefinitionen("{", "bufa,land,name\n"), std::runtime_error);
  EXPECT_THROW(SteuernummerDefinitionen(R"({"laender":[{"kuerzel":"X"}]})", "bufa,land,name\n"), std::runtime_error);
}

}  // namespace
}  // namespace olva::subhost
