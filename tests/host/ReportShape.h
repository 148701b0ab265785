/*
 * Checks a parsed JSON report of the host against its fixed form, using test expectations.
 * expectReportShape is the way in: it walks the documents, hands their steps to expectStep and
 * their findings to expectFindingShape, and recounts the findings against the stated totals. Key
 * lists are compared including their order, which is why ordered_json is used throughout. A failed
 * ASSERT leaves just the helper it stands in, so the caller goes on with the next check.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Gives the keys in the order of the document. The plain json type would sort them, and the
// comparisons with the documented order would fail.
std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// A missing value has to be null: an empty string is refused, so that a reader of the report has
// one form of absence to handle.
void expectTextOrNull(const nlohmann::ordered_json& value, const std::string& where) {
  EXPECT_TRUE(value.is_null() || (value.is_string() && !value.get<std::string>().empty())) << where << ": " << value;
}

// Null stands for a step that did not run and is accepted only where mayBeNull says so. A step
// that ran needs an integer code whose meaning is known; the fallback text for unknown codes
// counts as a failure.
void expectStep(const nlohmann::ordered_json& step, bool mayBeNull, const std::string& where) {
  if (step.is_null()) {
    EXPECT_TRUE(mayBeNull) << where;
    return;
  }
  ASSERT_TRUE(step.is_object()) << where;
  EXPECT_TRUE(step.at("code").is_number_integer()) << where;
  EXPECT_TRUE(step.at("bedeutung").is_string()) << where;
  EXPECT_NE(step.at("bedeutung"), "unbekannter Code") << where;
}

void expectFindingShape(const nlohmann::ordered_json& f) {
  const std::string where = f.dump();
  // An additional, missing or moved key fails here. The check comes first because at() below
  // throws on a missing key.
  ASSERT_EQ(keysOf(f),
            (std::vector<std::string>{"art", "regel", "regelPfad", "feld", "ort", "zeile", "kennzahl", "indizes",
                                      "kontext", "privateKennnummer", "meldung", "meldungRoh", "ticket"}))
      << where;
  const std::string art = f.at("art");
  EXPECT_TRUE(art == "Fehler" || art == "Hinweis" || art == "formaler Fehler") << where;
  EXPECT_TRUE(f.at("regel").is_string()) << where;
  for (const char* key : {"regelPfad", "feld", "ort", "zeile", "kennzahl", "privateKennnummer"})
    expectTextOrNull(f.at(key), where + " " + key);
  ASSERT_EQ(keysOf(f.at("indizes")), (std::vector<std::string>{"erster", "letzter", "start"})) << where;
  for (const auto& index : f.at("indizes")) expectTextOrNull(index, where);
  ASSERT_TRUE(f.at("kontext").is_array()) << where;
  for (const auto& pair : f.at("kontext")) EXPECT_EQ(keysOf(pair), (std::vector<std::string>{"name", "wert"}));
  EXPECT_TRUE(f.at("meldung").is_string() && f.at("meldungRoh").is_string() && f.at("ticket").is_string()) << where;
  // The rendered message holds no raw field reference.
  EXPECT_EQ(f.at("meldung").get<std::string>().find("$/"), std::string::npos) << where;
}

// The report has the documented shape, names the documents in order and
// counts its findings as it lists them.
void expectReportShape(const nlohmann::ordered_json& report, const std::vector<std::string>& documents) {
  ASSERT_EQ(keysOf(report), (std::vector<std::string>{"dokumente", "exitStatus"}));
  ASSERT_EQ(report.at("dokumente").size(), documents.size());
  // Highest exit status among the documents. The report's own status may not be lower: with
  // documents at 0, 2 and 1 it has to be at least 2.
  int worst = 0;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const nlohmann::ordered_json& d = report.at("dokumente")[i];
    const std::string where = documents[i];
    ASSERT_EQ(keysOf(d), (std::vector<std::string>{"datei", "lesen", "verarbeiten", "schreiben", "ausgabe", "drucken",
                                                   "ergebnis", "exitStatus", "anzahl", "befunde", "hostFehler",
                                                   "teleNummern", "ordnungsbegriffe", "empfaenger", "meldungen"}))
        << where;
    EXPECT_EQ(d.at("datei"), documents[i]);
    // Reading and the overall result exist for every document, even one that could not be read;
    // the four steps between may be null.
    expectStep(d.at("lesen"), false, where);
    expectStep(d.at("ergebnis"), false, where);
    for (const char* step : {"verarbeiten", "schreiben", "ausgabe", "drucken"}) expectStep(d.at(step), true, where);
    if (!d.at("ausgabe").is_null()) {
      EXPECT_TRUE(d.at("ausgabe").at("datei").is_string()) << where;
    }
    if (!d.at("drucken").is_null()) {
      EXPECT_TRUE(d.at("drucken").at("dateien").is_array()) << where;
    }
    // A step runs only after the one before it went on.
    if (d.at("verarbeiten").is_null()) {
      EXPECT_TRUE(d.at("schreiben").is_null()) << where;
    }
    // Together with the check above this forms a chain: if processing is null, writing must be
    // null, and then output and printing must be null too.
    if (d.at("schreiben").is_null()) {
      EXPECT_TRUE(d.at("ausgabe").is_null() && d.at("drucken").is_null()) << where;
    }

    int fehler = 0, hinweise = 0, formal = 0;
    for (const auto& f : d.at("befunde")) {
      expectFindingShape(f);
      // Each comparison adds 0 or 1. The whole string is compared, so a "formaler Fehler" does not
      // also count as "Fehler".
      fehler += f.at("art") == "Fehler";
      hinweise += f.at("art") == "Hinweis";
      formal += f.at("art") == "formaler Fehler";
    }
    const nlohmann::ordered_json& anzahl = d.at("anzahl");
    EXPECT_EQ(keysOf(anzahl), (std::vector<std::string>{"fehler", "hinweise", "formaleFehler", "hostFehler"}));
    EXPECT_EQ(anzahl.at("fehler"), fehler) << where;
    EXPECT_EQ(anzahl.at("hinweise"), hinweise) << where;
    EXPECT_EQ(anzahl.at("formaleFehler"), formal) << where;
    EXPECT_EQ(anzahl.at("hostFehler"), d.at("hostFehler").size()) << where;
    for (const auto& e : d.at("hostFehler"))
      EXPECT_EQ(keysOf(e), (std::vector<std::string>{"ticket", "code", "bedeutung"})) << where;
    EXPECT_TRUE(d.at("teleNummern").is_object() && d.at("ordnungsbegriffe").is_object()) << where;
    if (!d.at("empfaenger").is_null()) {
      EXPECT_EQ(keysOf(d.at("empfaenger")), (std::vector<std::string>{"empfaenger", "id"})) << where;
    }
    EXPECT_TRUE(d.at("meldungen").is_array()) << where;
    // A failure of the host's own says why.
    if (d.at("ergebnis").at("code").get<long>() >= 690000000) {
      // Codes below the limit, such as 610001002, come without this duty and may leave the list
      // empty.
      EXPECT_FALSE(d.at("meldungen").empty()) << where;
    }
    worst = std::max(worst, d.at("exitStatus").get<int>());
  }
  EXPECT_GE(report.at("exitStatus").get<int>(), worst);
}

}  // namespace
