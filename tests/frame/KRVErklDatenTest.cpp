/*
 * Checks that header values of a declaration come back from the path they belong to. Values go in
 * through addWert under an explicit path or through a setter, and are read back the other way, so
 * a mixed-up path shows as a wrong or empty text. KRVKErklDaten keeps these fields under /Vorsatz,
 * the plain KRVErklDaten under /Vorsatzdat/Vorsatzdaten.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/data/KRVErklDaten.h"

namespace olva::krv2 {
namespace {

KRVIdentifier path(const std::string& name) { return KRVIdentifier::fromPath(name, false); }

TEST(KRVKErklDaten, StNrComesFromTheOrderTermUnlessOrdNrArtIsExactlyS) {
  const struct {
    const char* ordNrArt;
    const char* stNr;
  } cases[] = {{"S", "steuernummer"}, {"s", "ordnungsbegriff"}, {"", "ordnungsbegriff"},
               {"O", "ordnungsbegriff"}, {"S ", "ordnungsbegriff"}};
  for (const auto& c : cases) {
    // All three values are present in each round, so the returned text names the path that was
    // read.
    KRVKErklDaten erkl;
    erkl.addWert(path("/Vorsatz/OrdNrArt"), c.ordNrArt);
    erkl.addWert(path("/Vorsatz/StNr"), "steuernummer");
    erkl.addWert(path("/Vorsatz/Ordnungsbegriff"), "ordnungsbegriff");
    EXPECT_EQ(erkl.getStNr(), c.stNr) << '"' << c.ordNrArt << '"';
    // A call through the base class must follow the same rule as one on the derived type.
    EXPECT_EQ(static_cast<const KRVErklDaten&>(erkl).getStNr(), c.stNr);
  }
  KRVKErklDaten erkl;
  erkl.setOrdNrArt("O");
  erkl.setStNr("2893081508152");
  // The setter writes to StNr even for "O", while the getter then reads the order term, which was
  // not set here and so is empty.
  EXPECT_EQ(erkl.getWert(path("/Vorsatz/StNr")), "2893081508152");
  EXPECT_EQ(erkl.getStNr(), "");
}

TEST(KRVErklDaten, PlainDeclarationReadsTheVorsatzdatenPaths) {
  KRVErklDaten erkl("Erkl");
  erkl.addWert(path("/Vorsatzdat/Vorsatzdaten/ordNrArt"), "O");
  erkl.addWert(path("/Vorsatzdat/Vorsatzdaten/StNr"), "123");
  erkl.addWert(path("/Vorsatz/StNr"), "kxml");
  EXPECT_EQ(erkl.getStNr(), "123");
  EXPECT_EQ(erkl.getOrdNrArt(), "O");
  erkl.setAbsOrt("Bonn");
  EXPECT_EQ(erkl.getWert(path("/Vorsatzdat/Vorsatzdaten/AbsOrt")), "Bonn");
  EXPECT_EQ(erkl.toText(KRVIdentifier("/Vorsatz/StNr", {1, 1})), "StNr/1.1");
  EXPECT_EQ(KRVKErklDaten().toText(KRVIdentifier("/Vorsatz/StNr", {1, 1})), "/Vorsatz[1]/StNr[1]");
}

TEST(KRVErklDaten, HeaderAccessorsUseTheirOwnFields) {
  KRVKErklDaten erkl;
  erkl.setUnterfallart("U");
  erkl.setVorgang("V");
  erkl.setZeitraum("2022");
  erkl.setAbsName("N");
  EXPECT_EQ(erkl.getWert(path("/Vorsatz/Unterfallart")), "U");
  EXPECT_EQ(erkl.getVorgang(), "V");
  EXPECT_EQ(erkl.getZeitraum(), "2022");
  EXPECT_EQ(erkl.getAbsName(), "N");
  EXPECT_EQ(erkl.getAbsStr(), "");
}

TEST(KRVErklDaten, PrivateKennnummerOncePerIdentifier) {
  KRVKErklDaten erkl;
  const KRVIdentifier field("/USt2A/E1", {1, 1});
  erkl.addPrivateKennnummer(field, "K1");
  try {
    erkl.addPrivateKennnummer(field, "K2");
    FAIL() << "no error";
  } catch (const PrivateKennnummerFehler& e) {
    EXPECT_STREQ(e.what(), "Unter /USt2A/E1 ist bereits eine private Kennnummer hinterlegt worden");
  }
  EXPECT_EQ(erkl.getPrivateKennnummer(field), "K1");
  // The first index is part of the key: same name and indices, but 3 as first index, finds
  // nothing.
  EXPECT_EQ(erkl.getPrivateKennnummer(KRVIdentifier("/USt2A/E1", {1, 1}, 3)), "");
  const KRVKErklDaten copy(erkl);
  EXPECT_EQ(copy.getPrivateKennnummer(field), "K1");
}

}  // namespace
}  // namespace olva::krv2
