/*
 * Checks how FieldRenderer turns the field references of plug-in messages into places a reader
 * finds on the form. The renderer gets its knowledge of the form through the FormFields interface,
 * which SmallForm answers from fixed tables here. ort() renders one reference and returns text,
 * line and code number. meldung() finds the references between dollar signs in a whole message and
 * replaces them with the same texts. The last test wraps the form in a counter to show that
 * repeated references are served from what the renderer keeps.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/cli/FieldReferences.h"

namespace olva::subhost {
namespace {

// A small form in the shape of the VAT return's.
class SmallForm final : public FormFields {
 public:
  std::string zeile(const std::string& pfad) const override { return find(zeilen_, pfad); }
  // The answer depends on the instance numbers as well as the path: one number per step, so
  // /USt2A[1]/Abz_VoSt[1]/E3006201[1] arrives as {1, 1, 1} and gives 320.
  std::string kennzahl(const std::string& pfad, const std::vector<int>& indizes) const override {
    return pfad == "/USt2A/Abz_VoSt/E3006201" && indizes == std::vector<int>{1, 1, 1} ? "320" : "";
  }
  std::string pfadZumNamen(const std::string& name) const override {
    return name == "Bundesfinanzamtsnummer" ? "/Vorsatz/Bundesfinanzamtsnummer" : "";
  }
  bool istGruppe(const std::string& pfad) const override { return gruppen_.count(pfad) > 0; }
  // A repeatable group shows its instance number even when it is 1: Einz[1] reads "Unternehmen 1",
  // while the [1] of /FV is left out.
  bool istWiederholbar(const std::string& pfad) const override { return pfad == "/FV/Aufst_aller_vertr_Unt/Einz"; }

 private:
  // A key that is not in the table gives an empty string, which is how the form says that it does
  // not know a path.
  static std::string find(const std::map<std::string, std::string>& table, const std::string& key) {
    const auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
  }
  // The keys carry no instance numbers, so Einz[1] and Einz[2] share one entry and both read
  // "Zeile 1".
  std::map<std::string, std::string> zeilen_{{"/USt2A/Abz_VoSt/E3006201", "122"},
                                             {"/FV/Aufst_aller_vertr_Unt/Einz/E3300204", "1"},
                                             {"/UN/VoSt_Verguet_BZSt/E3201101", "19"}};
  std::set<std::string> gruppen_{
      "/USt2A", "/USt2A/Abz_VoSt", "/FV", "/FV/Aufst_aller_vertr_Unt", "/FV/Aufst_aller_vertr_Unt/Einz", "/Vorsatz"};
};

TEST(FieldReferences, PlacesReadAsOnTheForm) {
  const struct {
    std::string referenz;
    // The line reported by the plug-in, empty if it gave none. It stands in where the form knows
    // no line: E9 with "7" reads "Zeile 7 (E9)".
    std::string zeileDesPlugins;
    std::string text;
    // Stays empty where the text names no line, as for a group or a field the form gives no line
    // for.
    std::string zeile;
    std::string kennzahl;
  } cases[] = {
      {"/USt2A[1]/Abz_VoSt[1]/E3006201[1]", "", "Zeile 122 (E3006201)", "122", "320"},
      {"/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[2]/E3300204[1]", "", "Anlage FV, Unternehmen 2, Zeile 1 (E3300204)", "1",
       ""},
      {"/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[1]/E3300204[1]", "", "Anlage FV, Unternehmen 1, Zeile 1 (E3300204)", "1",
       ""},
      {"/UN[1]/VoSt_Verguet_BZSt[1]/E3201101[1]", "", "Anlage UN, Zeile 19 (E3201101)", "19", ""},
      {"/Vorsatz[1]/Zeitraum[1]", "", "Zeitraum (Vorsatz)", "", ""},
      {"/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[3]", "", "Anlage FV, Unternehmen 3", "", ""},
      {"/FV[1]", "", "Anlage FV", "", ""},
      // Unknown to the form: the path alone; a later instance is counted.
      {"/USt2A[1]/Neu[2]/E9[3]", "", "E9, Eintrag 3 (USt2A, Neu 2)", "", ""},
      {"/USt2A[1]/Neu[1]/E9[1]", "7", "Zeile 7 (E9)", "7", ""},
      {"Bundesfinanzamtsnummer", "", "Bundesfinanzamtsnummer (Vorsatz)", "", ""},
      {"E3006201 ohne Pfad", "", "E3006201 ohne Pfad", "", ""},
      {"/USt2A[x]/E1[1]", "", "/USt2A[x]/E1[1]", "", ""},
  };
  const SmallForm form;
  const FieldRenderer renderer(form);
  // One renderer serves all rows, so a row must not be affected by what was kept from the rows
  // before it.
  for (const auto& c : cases) {
    const FeldOrt ort = renderer.ort(c.referenz, c.zeileDesPlugins);
    EXPECT_EQ(ort.text, c.text) << c.referenz;
    EXPECT_EQ(ort.zeile, c.zeile) << c.referenz;
    EXPECT_EQ(ort.kennzahl, c.kennzahl) << c.referenz;
  }
}

// Only a pair of dollar signs around a known reference is replaced. In the third row the dollar
// sign after "5" must not pair with the next one, or the reference that follows would lose its
// opening sign. A name the form has no path for, such as Unbekannt, keeps its dollar signs.
TEST(FieldReferences, MessagesKeepEverythingButTheReferences) {
  const struct {
    std::string roh;
    std::string gerendert;
  } cases[] = {
      {"Feld '$/USt2A[1]/Abz_VoSt[1]/E3006201[1]$': Unzulässig.", "Feld 'Zeile 122 (E3006201)': Unzulässig."},
      {"Die Bundesfinanzamtsnummer muss im Feld $Bundesfinanzamtsnummer$ stehen.",
       "Die Bundesfinanzamtsnummer muss im Feld Bundesfinanzamtsnummer (Vorsatz) stehen."},
      {"5 $ und $/Vorsatz[1]/Zeitraum[1]$ und $/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[2]/E3300204[1]$ $",
       "5 $ und Zeitraum (Vorsatz) und Anlage FV, Unternehmen 2, Zeile 1 (E3300204) $"},
      {"$$ bleibt, $Unbekannt$ auch", "$$ bleibt, $Unbekannt$ auch"},
      {"ohne Verweis", "ohne Verweis"},
      {"", ""},
  };
  const SmallForm form;
  const FieldRenderer renderer(form);
  for (const auto& c : cases) EXPECT_EQ(renderer.meldung(c.roh), c.gerendert) << c.roh;
}

// Counts what the renderer asks the form.
class CountingForm final : public FormFields {
 public:
  std::string zeile(const std::string& pfad) const override {
    ++asked;
    return form.zeile(pfad);
  }
  std::string kennzahl(const std::string& pfad, const std::vector<int>& indizes) const override {
    // Not counted: the answer may differ between instances of the same field, so the test sets no
    // bound on these questions.
    return form.kennzahl(pfad, indizes);
  }
  std::string pfadZumNamen(const std::string& name) const override {
    ++asked;
    return form.pfadZumNamen(name);
  }
  bool istGruppe(const std::string& pfad) const override {
    ++asked;
    return form.istGruppe(pfad);
  }
  bool istWiederholbar(const std::string& pfad) const override {
    ++asked;
    return form.istWiederholbar(pfad);
  }

  SmallForm form;
  // Mutable because the overrides that count are const.
  mutable int asked = 0;
};

TEST(FieldReferences, TheFormIsAskedOncePerPathAndKeptPlacesStayRight) {
  const CountingForm form;
  const FieldRenderer renderer(form);
  // Only the number of the third step varies, so all these references share one path once the
  // numbers are removed.
  const auto einz = [](std::size_t i) {
    return "/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[" + std::to_string(i) + "]/E3300204[1]";
  };
  EXPECT_EQ(renderer.ort(einz(2)).text, "Anlage FV, Unternehmen 2, Zeile 1 (E3300204)");
  const int first = form.asked;
  EXPECT_EQ(renderer.meldung("$Bundesfinanzamtsnummer$ und $" + einz(3) + "$"),
            "Bundesfinanzamtsnummer (Vorsatz) und Anlage FV, Unternehmen 3, Zeile 1 (E3300204)");
  // Taken after both the field path and the name have been looked up; from here on the count must
  // stand still.
  const int withName = form.asked;
  // Another instance of the same field, and the same references again: nothing new to ask.
  EXPECT_EQ(renderer.ort(einz(4)).text, "Anlage FV, Unternehmen 4, Zeile 1 (E3300204)");
  EXPECT_EQ(renderer.meldung("$Bundesfinanzamtsnummer$"), "Bundesfinanzamtsnummer (Vorsatz)");
  EXPECT_EQ(form.asked, withName);
  // The name was new to the renderer, so the count had to rise here. This shows that the counter
  // does register questions.
  EXPECT_GT(withName, first);
  // The plug-in's line is part of what is kept.
  EXPECT_EQ(renderer.ort(einz(2), "9").text, "Anlage FV, Unternehmen 2, Zeile 9 (E3300204)");
  // More references than are kept: every one still rendered right.
  for (std::size_t i = 1; i <= FieldRenderer::kMaxKept + 50; ++i)
    ASSERT_EQ(renderer.ort(einz(i)).text, "Anlage FV, Unternehmen " + std::to_string(i) + ", Zeile 1 (E3300204)");
  EXPECT_EQ(renderer.ort(einz(2)).text, "Anlage FV, Unternehmen 2, Zeile 1 (E3300204)");
}

}  // namespace
}  // namespace olva::subhost
