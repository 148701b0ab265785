/*
 * Checks the formal error texts from the carried JSON document up to the lookups. The first tests
 * compare the built-in texts with tables of expected ones and read the document a second time
 * without the catalogue. The loader tests build small documents in memory and hand a
 * FehlertextKatalog a callback returning a view of them. The catalogue calls it at the first
 * lookup that needs a text, so the string must live as long as lookups can load.
 */
#include <gtest/gtest.h>

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "embedded/formal_error_texts.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/FehlertextKatalog.h"
#include "runtime/checks/UtilFehlerLookup.h"
#include "tests/checks/FehlertextErwartung.h"
#include "tests/checks/ErrorOf.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;

// Stands before every load failure; a lookup of an unknown id in a loaded catalogue fails without
// it.
const std::string kPrefix = "Fehler beim Initialisieren der Fehlertexte: ";

TEST(FormalErrorTexts, EveryRuntimeIdGivesItsTranslatedText) {
  std::set<std::int32_t> ids;
  for (const auto& row : krv_test::kRuntimeFehlertexte) {
    ids.insert(row.id);
    EXPECT_EQ(getFormalErrorText(row.id), row.text) << "id " << row.id;
  }
  // Distinct whole numbers with smallest 1, largest N and count N leave no gap, so these three
  // checks together prove that the expected table covers 1 to N.
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(RUNTIME_FORMAL_ERROR_ANZAHL));
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), RUNTIME_FORMAL_ERROR_ANZAHL);
}

// Key and id are looked up together, since the same id may be filed under several keys.
TEST(FormalErrorTexts, EveryPredefinedTypeEntryGivesItsTranslatedText) {
  for (const auto& row : krv_test::kTypFehlertexte)
    EXPECT_EQ(getFormalErrorTextByKey(row.errorKey, row.id), row.text) << row.errorKey << " " << row.id;
}

// The carried document files exactly the ids that the code's constants name.
TEST(FormalErrorTexts, DocumentIdsEqualTheCodesConstants) {
  // Reads the embedded bytes in place and past the catalogue, so entries the loader would skip are
  // seen as well.
  boost::iostreams::stream<boost::iostreams::array_source> in(
      reinterpret_cast<const char*>(krv_embedded::formal_error_texts), krv_embedded::formal_error_texts_size);
  boost::property_tree::ptree tree;
  boost::property_tree::read_json(in, tree);

  // Multisets keep an id that is filed twice, so the comparison fails on it; a set would hide it.
  std::multiset<std::int32_t> runtimeIds;
  std::multiset<std::pair<std::string, std::int32_t>> typIds;
  std::size_t ohneId = 0;
  // The predefined-type id is asked for first, as in the loader, so an entry with both ids counts
  // once, as a type entry. An id that is null or no integer gives no value and falls through to
  // the next branch.
  for (const auto& [unused, entry] : tree.get_child("formalErrors")) {
    if (auto id = entry.get_optional<std::int32_t>("feldTypVordefiniertFehlerId"))
      typIds.emplace(entry.get<std::string>("errorKey"), *id);
    else if (auto rid = entry.get_optional<std::int32_t>("runtimeFormalError"))
      runtimeIds.insert(*rid);
    else
      ++ohneId;
  }
  std::multiset<std::int32_t> expectedRuntime;
  for (const auto& row : krv_test::kRuntimeFehlertexte) expectedRuntime.insert(row.id);
  std::multiset<std::pair<std::string, std::int32_t>> expectedTyp;
  for (const auto& row : krv_test::kTypFehlertexte) expectedTyp.emplace(row.errorKey, row.id);

  // Equality catches both an id missing from the document and one the tables don't know.
  EXPECT_EQ(runtimeIds, expectedRuntime);
  EXPECT_EQ(typIds, expectedTyp);
  // Entries without a usable id; the loader accepts such entries but no lookup finds them.
  EXPECT_EQ(ohneId, 32u);
  EXPECT_EQ(tree.get_child("parameters").size(), 24u);
}

TEST(FormalErrorTexts, KeyWithOneTextServesEveryId) {
  const struct {
    const char* key;
    std::int32_t id;
    const char* text;
  } cases[] = {
      {"ungueltigeSteuernummer", 1003, "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben."},
      {"ungueltigeIDNummer", 701, "Feld '$<fieldName>$': Ungültige Identifikationsnummer."},
      {"testIDNummer", 705,
       "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb zugelassen."},
  };
  for (const auto& c : cases) EXPECT_EQ(getFormalErrorTextByKey(c.key, c.id), c.text) << c.key;
}

TEST(FormalErrorTexts, PlaceholdersOfIds87And88) {
  // This text as a whole gets the special placeholder $Feld$; the other texts use $<fieldName>$.
  EXPECT_EQ(getFormalErrorText(ENUMERATION_UNGUELTIGER_WERT), "Das Feld '$Feld$' enthält einen ungültigen Wert.");
  const std::string solitary = getFormalErrorText(SOLITARY_INDEX);
  EXPECT_NE(solitary.find("'$<fieldName>.Value$'"), std::string::npos);
  EXPECT_NE(solitary.find("Feld '$<fieldName>$'"), std::string::npos);
}

TEST(FormalErrorTexts, UnknownIdsFail) {
  // 89 is one past the highest runtime id.
  EXPECT_EQ(errorOf([] { getFormalErrorText(89); }), "Unbekannte fehlerId '89'\n");
  EXPECT_EQ(errorOf([] { getFormalErrorText(-3); }), "Unbekannte fehlerId '-3'\n");
  // The key exists, as its id 604 is looked up below; an unknown id under it fails with the same
  // message as an unknown key.
  EXPECT_EQ(errorOf([] { getFormalErrorTextByKey("ungueltigeIBAN", 605); }),
            "Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und fehlerId '605'\n");
  EXPECT_EQ(errorOf([] { getFormalErrorTextByKey("keinSchluessel", 101); }),
            "Unbekannte Kombination aus errorKey 'keinSchluessel' und fehlerId '101'\n");
}

TEST(FormalErrorTexts, UtilLookupDropsTheFieldPrefix) {
  // The prefix goes up to and including the colon: "Feld '$<fieldName>$': Ungültige IBAN: ..."
  // keeps everything from "Ungültige", later colons too.
  const UtilFehlerLookup util;
  EXPECT_EQ(util.getFehlertext("ungueltigesEinheitswertAktenzeichen", -1),
            "Sie haben ein ungültiges Aktenzeichen angegeben.");
  // rfind with position 0 tests only the start, so 0 means the text begins this way.
  EXPECT_EQ(util.getFehlertext("ungueltigeIBAN", 604).rfind("Ungültige IBAN: Die Prüfziffernberechnung", 0), 0u);
  // "Feld" without a colon stays whole.
  EXPECT_EQ(util.getFehlertext("testIDNummer", 705), getFormalErrorTextByKey("testIDNummer", 705));
  // Id 0 means no error and gives an empty text, whatever the key.
  EXPECT_EQ(util.getFehlertext("ungueltigeBIC", 0), "");
  // The runtime texts are not stripped.
  EXPECT_EQ(util.getRuntimeFehlertext(ZAHL_MIT_VORZEICHEN), getFormalErrorText(ZAHL_MIT_VORZEICHEN));
}

TEST(PlaceholderTranslation, RewritesGermanPlaceholders) {
  // Some replacements depend on what surrounds the placeholder: <DezimalTrenner> changes in
  // '0<DezimalTrenner>00' but not when it stands alone. $<FeldPfadname>$ and $<KontextName>$ lose
  // their dollar signs, $<FeldName>$ keeps them. In the last row one space at the end is enough to
  // miss the whole-text rule, so the usual replacement applies.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"'$<FeldName>.Wert$' und '$<FeldName>$'", "'$<fieldName>.Value$' und '$<fieldName>$'"},
      {"$<FeldSchluessel>$ $<FeldSchluessel>$", "$<fieldName>$ $<fieldName>$"},
      {"$<FeldPfadname>$ $<KontextName>$", "<fieldPathName> <groupName>"},
      {"<AnzahlNachkommastellen> bis <AnzahlNachkommastellenBis>",
       "<numberOfDecimalPlaces> bis <maxNumberOfDecimalPlaces>"},
      {"'0<DezimalTrenner>00' '0<DezimalTrenner><Nullen>' <DezimalTrennerFalsch>",
       "'0<decimalSeparator>00' '0<decimalSeparator><zeros>' <decimalSeparatorInvalid>"},
      {"<DezimalTrenner> und <Nullen> allein", "<DezimalTrenner> und <Nullen> allein"},
      {"Der Wert <NullWert>", "Der Wert 0"},
      // Only the whole text becomes "$Feld$".
      {"Das Feld '$<FeldName>$' enthält einen ungültigen Wert.", "Das Feld '$Feld$' enthält einen ungültigen Wert."},
      {"Das Feld '$<FeldName>$' enthält einen ungültigen Wert. ", "Das Feld '$<fieldName>$' enthält einen ungültigen Wert. "},
  };
  for (const auto& c : cases) EXPECT_EQ(translatePlatzhalter(c.in), c.out) << c.in;
}

// Documents for the loader: the 88 runtime entries (or fewer) and extra entries.
std::string dokument(const std::vector<std::string>& extra, int runtimeEntries = 88) {
  std::string doc = "{\"formalErrors\": [";
  // One flag serves both loops, so the comma is right even with no runtime entries.
  bool first = true;
  for (int id = 1; id <= runtimeEntries; ++id) {
    doc += (first ? "" : ",");
    // Each text ends in <NullWert>, which shows that loading translates placeholders: the text for
    // id 5 must come out as "T5 0".
    doc += "{\"runtimeFormalError\": " + std::to_string(id) + ", \"errorKey\": \"\", \"errorText\": \"T" +
           std::to_string(id) + " <NullWert>\"}";
    first = false;
  }
  for (const std::string& e : extra) {
    doc += (first ? "" : ",") + e;
    first = false;
  }
  return doc + "]}";
}

// Key and text go into the JSON unescaped, so they must not contain quotes or backslashes.
std::string typEintrag(const std::string& key, int id, const std::string& text = "X") {
  return "{\"feldTypVordefiniertFehlerId\": " + std::to_string(id) + ", \"errorKey\": \"" + key +
         "\", \"errorText\": \"" + text + "\"}";
}

// Asks for id 1 because id 0 is answered without loading. A document that loads gives "<no
// error>".
std::string ladeFehler(const std::string& doc) {
  FehlertextKatalog katalog([&doc] { return std::string_view(doc); });
  return errorOf([&] { katalog.getRuntimeFehlertext(1); });
}

TEST(FormalErrorTextLoader, AcceptsAWellFormedDocument) {
  const std::string doc = dokument({typEintrag("a", 101, "A101"), typEintrag("a", 102, "A102"),
                                    typEintrag("b", 101, "B101"),
                                    "{\"fieldtype\": null, \"errorKey\": \"ohneId\", \"errorText\": \"x\"}",
                                    // the predefined-type id wins over a runtime id
                                    "{\"runtimeFormalError\": 1, \"feldTypVordefiniertFehlerId\": 7, "
                                    "\"errorKey\": \"c\", \"errorText\": \"C7\"}"});
  FehlertextKatalog katalog([&doc] { return std::string_view(doc); });
  EXPECT_EQ(katalog.getRuntimeFehlertext(5), "T5 0");
  // Id 101 stands under both a and b: duplicates are judged per key, not over the whole document.
  EXPECT_EQ(katalog.getFehlertext("a", 102), "A102");
  EXPECT_EQ(katalog.getFehlertext("b", 101), "B101");
  // Filed only as type id 7; had its runtime id 1 counted as well, the load would have failed as a
  // duplicate.
  EXPECT_EQ(katalog.getFehlertext("c", 7), "C7");
  EXPECT_EQ(errorOf([&] { katalog.getFehlertext("ohneId", 1); }),
            "Unbekannte Kombination aus errorKey 'ohneId' und fehlerId '1'\n");
}

TEST(FormalErrorTextLoader, BrokenDocumentsFail) {
  const std::string einziger =
      "feldTypVordefiniertFehlerId ERRORKEY_VERWENDET_KEINE_FEHLERIDS muß einziger Eintrag in der "
      "FehlerIdZuFehlertextMap sein";
  // The id -1 marks a key that uses no ids, so it must be the key's only entry, whichever comes
  // first in the document. Two entries of -1 are reported as a duplicate instead. With 87 runtime
  // entries nothing is doubled, but id 88 is missing, so the check for completeness fails.
  const struct {
    const char* name;
    std::string doc;
    std::string message;
  } cases[] = {
      {"runtime id twice",
       dokument({"{\"runtimeFormalError\": 5, \"errorKey\": \"\", \"errorText\": \"y\"}"}),
       kPrefix + "Mehrmals verwendeter runtimeFormalError 5"},
      {"type id twice under one key", dokument({typEintrag("k", 101), typEintrag("k", 101)}),
       kPrefix + "Mehrmals verwendete feldTypVordefiniertFehlerId 101"},
      {"-1 twice under one key", dokument({typEintrag("k", -1), typEintrag("k", -1)}),
       kPrefix + "Mehrmals verwendete feldTypVordefiniertFehlerId -1"},
      {"-1 before a numbered id", dokument({typEintrag("k", -1), typEintrag("k", 101)}), kPrefix + einziger},
      {"-1 after a numbered id", dokument({typEintrag("k", 101), typEintrag("k", -1)}), kPrefix + einziger},
      {"87 runtime entries", dokument({}, 87),
       kPrefix + "Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden."},
  };
  for (const auto& c : cases) EXPECT_EQ(ladeFehler(c.doc), c.message) << c.name;
}

TEST(FormalErrorTextLoader, ReaderErrorsKeepTheirOwnText) {
  const struct {
    const char* name;
    std::string doc;
    // Part of the message that must appear. It is empty where the wording is the JSON library's
    // own; find then succeeds at once and only the prefix and some text after it are checked. The
    // entry without errorText also repeats runtime id 1, yet the missing field is what gets
    // reported.
    const char* mentions;
  } cases[] = {
      {"bad JSON", "{\"formalErrors\": [", ""},
      {"no formalErrors", "{}", "formalErrors"},
      {"missing errorKey", dokument({"{\"feldTypVordefiniertFehlerId\": 101, \"errorText\": \"x\"}"}), "errorKey"},
      {"missing errorText", dokument({"{\"runtimeFormalError\": 1, \"errorKey\": \"x\"}"}), "errorText"},
      {"id that is no integer",
       dokument({"{\"feldTypVordefiniertFehlerId\": \"z\", \"errorKey\": \"k\", \"errorText\": \"x\"}"}), ""},
  };
  for (const auto& c : cases) {
    const std::string message = ladeFehler(c.doc);
    EXPECT_EQ(message.rfind(kPrefix, 0), 0u) << c.name << ": " << message;
    EXPECT_GT(message.size(), kPrefix.size()) << c.name;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << c.name << ": " << message;
  }
}

TEST(FormalErrorTextLoader, IdZeroNeedsNoDocument) {
  const std::string doc = "not json";
  FehlertextKatalog katalog([&doc] { return std::string_view(doc); });
  EXPECT_EQ(katalog.getRuntimeFehlertext(0), "");
  EXPECT_EQ(katalog.getFehlertext("irgendwas", 0), "");
  // The same catalogue now fails, which proves that the two lookups before did not touch the
  // document.
  EXPECT_EQ(errorOf([&] { katalog.getRuntimeFehlertext(1); }).rfind(kPrefix, 0), 0u);
}

TEST(FormalErrorTextLoader, FailedLoadIsRetriedAndSuccessIsKept) {
  const std::string good = dokument({typEintrag("k", 101, "K")});
  const std::string broken = dokument({}, 87);
  int loads = 0;
  FehlertextKatalog katalog([&] {
    ++loads;
    // The first call gives the document with 87 entries, each later one the good document.
    return std::string_view(loads == 1 ? broken : good);
  });
  EXPECT_EQ(errorOf([&] { katalog.getFehlertext("k", 101); }),
            kPrefix + "Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden.");
  EXPECT_EQ(katalog.getFehlertext("k", 101), "K");
  EXPECT_EQ(katalog.getRuntimeFehlertext(88), "T88 0");
  // Three lookups, two loads: the failure was not remembered, so the second lookup loaded again,
  // and the third used what it had kept.
  EXPECT_EQ(loads, 2);
}

// Nothing holds the threads back for a common start, so their first lookups may overlap or follow
// each other; either way there must be one load.
TEST(FormalErrorTextLoader, ConcurrentFirstLookupsLoadOnce) {
  const std::string doc = dokument({});
  std::atomic<int> loads{0};
  FehlertextKatalog katalog([&] {
    ++loads;
    return std::string_view(doc);
  });
  std::vector<std::thread> threads;
  std::atomic<int> richtig{0};
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      // The index is captured by value because the loop changes it while threads run. Hits are
      // only counted here and checked after the join.
      if (katalog.getRuntimeFehlertext(i + 1) == "T" + std::to_string(i + 1) + " 0") ++richtig;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(loads.load(), 1);
  EXPECT_EQ(richtig.load(), 4);
}

}  // namespace
