// Rules of the header data: mandatory fields, fields the data kind does not
// allow, codes that depend on other fields, the assessment year.

#include <gtest/gtest.h>

#include "RuleCases.h"

using krv_test::expectRuleCases;
using krv_test::RuleCase;

// A rule case names the rule, the values given to it and the field where a finding is expected;
// nullptr means the rule must stay quiet. The table pairs the rules with the field they demand,
// and the loop builds the same four cases for all of them.
TEST(HeaderRules, MandatoryFieldsFireOnlyWithoutValue) {
  const std::pair<const char*, const char*> mandatory[] = {
      {"Bundesfinanzamtsnummer_Pflicht", "Bundesfinanzamtsnummer"},
      {"Rueckuebermittlung_Bescheid_Pflichtfeld", "Bescheid"},
      {"Vorsatzdaten_AbsName_Pflichtfeld_olva", "AbsName"},
      {"Vorsatzdaten_AbsOrt_Pflichtfeld_olva", "AbsOrt"},
      {"Vorsatzdaten_AbsStr_Pflichtfeld_olva", "AbsStr"},
      {"Vorsatzdaten_Copyright_Pflichtfeld", "Copyright"},
      {"Vorsatzdaten_OrdNrArt_Pflichtfeld", "OrdNrArt"},
      {"Vorsatzdaten_Unterfallart_Pflichtfeld", "Unterfallart"},
      {"Vorsatzdaten_Vorgang_Pflichtfeld", "Vorgang"},
      {"Vorsatzdaten_Zeitraum_Pflichtfeld", "Zeitraum"},
  };
  std::vector<RuleCase> cases;
  for (const auto& [rule, field] : mandatory) {
    cases.push_back({rule, {}, field});
    // AbsName serves as an unrelated filled field, so the other rules must still report their own.
    // For the AbsName rule this is its own field, so the expectation flips to nullptr. The
    // std::string makes the comparison one of text, not of two pointers.
    cases.push_back({rule, {{"AbsName", "x"}}, rule == std::string("Vorsatzdaten_AbsName_Pflichtfeld_olva") ? nullptr : field});
    cases.push_back({rule, {{field, "1"}}, nullptr});
    // A formally faulty value is neither filled nor empty.
    cases.push_back({rule, {{field, "!"}}, nullptr});
  }
  expectRuleCases(cases);
}

// The crossed cases fill the other ID field and expect silence, so the two rules cannot be
// satisfied by looking at the wrong field.
TEST(HeaderRules, FieldsThisDataKindDoesNotAllow) {
  expectRuleCases({
      {"Vorsatzdaten_ID_nicht_erlaubt", {{"ID", "12345678903"}}, "ID"},
      {"Vorsatzdaten_ID_nicht_erlaubt", {{"IDEhefrau", "12345678903"}}, nullptr},
      {"Vorsatzdaten_ID_nicht_erlaubt", {}, nullptr},
      {"Vorsatzdaten_IDEhefrau_nicht_erlaubt", {{"IDEhefrau", "12345678903"}}, "IDEhefrau"},
      {"Vorsatzdaten_IDEhefrau_nicht_erlaubt", {{"ID", "12345678903"}}, nullptr},
  });
}

// The finding lands on Bescheid, not on the surplus address or key. An address without any
// Bescheid stays quiet, as the rule needs the value 2.
TEST(HeaderRules, ReturnTransmissionNotWantedAllowsNoKeyOrAddress) {
  const char* rule = "Rueckuebermittlung_Bescheid_nicht_gewuenscht";
  expectRuleCases({
      {rule, {{"Bescheid", "2"}, {"AdresseRueckuebermittlung", "a@b.de"}}, "Bescheid"},
      {rule, {{"Bescheid", "2"}, {"SchluesselRueckuebermittlung", "k"}}, "Bescheid"},
      {rule, {{"Bescheid", "1"}, {"AdresseRueckuebermittlung", "a@b.de"}, {"SchluesselRueckuebermittlung", "k"}},
       nullptr},
      {rule, {{"Bescheid", "2"}}, nullptr},
      {rule, {{"AdresseRueckuebermittlung", "a@b.de"}}, nullptr},
  });
}

// The two rules run in opposite directions: O with a tax number is reported at OrdNrArt, S without
// one at the missing StNr. A faulty StNr does not count as missing, so S stays quiet there.
TEST(HeaderRules, KindOfOrderNumberAgainstTheTaxNumber) {
  expectRuleCases({
      {"Vorsatzdaten_OrdNrArt_NeuaufnahmeStNr", {{"OrdNrArt", "O"}, {"StNr", "9198011310010"}}, "OrdNrArt"},
      {"Vorsatzdaten_OrdNrArt_NeuaufnahmeStNr", {{"OrdNrArt", "O"}}, nullptr},
      {"Vorsatzdaten_OrdNrArt_NeuaufnahmeStNr", {{"OrdNrArt", "S"}, {"StNr", "9198011310010"}}, nullptr},
      {"Vorsatzdaten_OrdNrArt_Steuernummer", {{"OrdNrArt", "S"}}, "StNr"},
      {"Vorsatzdaten_OrdNrArt_Steuernummer", {{"OrdNrArt", "S"}, {"StNr", "9198011310010"}}, nullptr},
      {"Vorsatzdaten_OrdNrArt_Steuernummer", {{"OrdNrArt", "O"}}, nullptr},
      {"Vorsatzdaten_OrdNrArt_Steuernummer", {{"OrdNrArt", "S"}, {"StNr", "!"}}, nullptr},
  });
}

// 2021 and 2023 enclose the accepted 2022, and 20x2 shows that text which is no number is a
// mismatch too. An absent year draws nothing here; the mandatory field rule covers it.
TEST(HeaderRules, AssessmentYearMustBeTheFormsYear) {
  const char* rule = "Vorsatzdaten_Zeitraum_VZ";
  expectRuleCases({
      {rule, {{"Zeitraum", "2022"}}, nullptr},
      {rule, {{"Zeitraum", "2021"}}, "Zeitraum"},
      {rule, {{"Zeitraum", "2023"}}, "Zeitraum"},
      {rule, {{"Zeitraum", "20x2"}}, "Zeitraum"},
      {rule, {}, nullptr},
  });
}
