/*
 * Checks the page description built into the program: its text is fetched, parsed into a PageNode
 * tree and held against fixed expectations, against the field table in the source tree and against
 * a new run of the generator. The search helpers return pointers into the tree, so the parsed root
 * has to stay alive while they are used. The label check reports its findings as a list of
 * messages; one test demands an empty list from the real text, another demands exact messages from
 * a text it has damaged.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "comp/olvakrv2/PrintUtils.h"
#include "embedded/druckvorlage_2022_q71.h"
#include "host/print/XMLConfigObject.h"
#include "host/print/engine/PageNode.h"
#include "tests/fixtures/SourceFile.h"

namespace olva::print2::engine {
namespace {

std::string eingebauteVorlage() {
  std::string text;
  krv2::PrintUtils::getPageDescription(nullptr, krv_embedded::druckvorlage_2022_q71,
                                       krv_embedded::druckvorlage_2022_q71_size,
                                       krv_embedded::druckvorlage_2022_q71_raw_size, text);
  return text;
}

void sammle(const PageNode& knoten, const std::string& name, std::vector<const PageNode*>& gefunden) {
  // A node is taken before its children, which keeps the result in document order; tests index
  // into it on that ground.
  if (knoten.name == name) gefunden.push_back(&knoten);
  for (const auto& kind : knoten.children) sammle(*kind, name, gefunden);
}

std::vector<const PageNode*> alle(const PageNode& wurzel, const std::string& name) {
  std::vector<const PageNode*> gefunden;
  sammle(wurzel, name, gefunden);
  return gefunden;
}

// A missing entry and one with an empty wert both give an empty text; on duplicates the first one
// counts.
std::string textvariable(const PageNode& knoten, const std::string& name) {
  for (const PageNode* t : knoten.childrenNamed("textvariable")) {
    if (t->attribute("name") == name) return t->attribute("wert");
  }
  return std::string();
}

// What keeps a page description from labelling every printed line: a field
// without its label, a label that is the field's id or names one, a block
// without its heading.
std::vector<std::string> beschriftungsfehler(const PageNode& wurzel) {
  std::vector<std::string> fehler;
  const std::regex kennung("E3[0-9]{6}");
  for (const PageNode* feld : alle(wurzel, "feld")) {
    const std::string id = feld->attribute("id");
    const std::string text = textvariable(*feld, "feldtext");
    if (text.empty()) fehler.push_back("ohne Beschriftung: " + id);
    // The id's last segment is compared, E3002506 for /USt2A/Mitwirk/Kanzlei/E3002506. An id
    // without a slash is compared whole, since npos plus one wraps to 0.
    if (std::regex_search(text, kennung) || text == id.substr(id.rfind('/') + 1)) {
      fehler.push_back("mit Kennung beschriftet: " + id);
    }
  }
  for (const PageNode* block : alle(wurzel, "block")) {
    const std::string text = textvariable(*block, "block.text");
    if (text.empty() || std::regex_search(text, kennung) || text == block->attribute("name")) {
      fehler.push_back("ohne Ueberschrift: " + block->attribute("uid"));
    }
  }
  return fehler;
}

TEST(BuiltInTemplateTest, CarriesTheStructureThatBindsThePlugin) {
  const auto wurzel = parsePageDescription(eingebauteVorlage());
  EXPECT_EQ(wurzel->attribute("template"), "ust");
  EXPECT_EQ(wurzel->attribute("kr-veranlagungszeitraum"), "2022");
  EXPECT_EQ(wurzel->attribute("kr-datenart"), "Q71");
  EXPECT_EQ(wurzel->attribute("kr-label"), "15.0");
  EXPECT_EQ(wurzel->childrenNamed("registrierklasse").size(), 12u);
  const auto konfigurationen = wurzel->child("konfigurationen")->childrenNamed("konfiguration");
  ASSERT_EQ(konfigurationen.size(), 2u);
  EXPECT_EQ(konfigurationen[0]->attribute("klienten"), "swhersteller");
  EXPECT_EQ(konfigurationen[1]->attribute("klienten"), "server");
  const PageNode* fixierung = wurzel->child("fixierungen")->child("fixierungsklasse");
  EXPECT_EQ(fixierung->attribute("klasse"), "UStQ71Vorbereitung");
  EXPECT_EQ(PrintUtil_splitStringX(fixierung->attribute("exportvariablen"), ",").size(), 13u);
  EXPECT_EQ(fixierung->childrenNamed("variable").size(), 13u);
  const auto ausgaben = wurzel->childrenNamed("ausgabe");
  ASSERT_FALSE(ausgaben.empty());
  EXPECT_EQ(ausgaben.front()->attribute("vorlageRef"), "vorlage_nichtFA_hinweis");
  EXPECT_EQ(std::count_if(ausgaben.begin(), ausgaben.end(),
                          [](const PageNode* a) { return a->attribute("druckbereich") == "1-"; }),
            2);
  std::vector<std::string> vordrucke;
  for (const PageNode* v : wurzel->child("laufdaten")->childrenNamed("vordruck")) {
    vordrucke.push_back(v->attribute("name"));
    EXPECT_EQ(v->attribute("vorlageRef"), "neuerVordruck");
  }
  EXPECT_EQ(vordrucke, (std::vector<std::string>{"USt2A", "UN", "FV"}));
  // Blocks nest as the containers do, the form's own one outermost: four levels.
  const std::function<int(const PageNode&)> tiefe = [&](const PageNode& knoten) {
    // The deepest child counts, plus one if the node itself is a block: a field in a block in a
    // block gives 0, then 1, then 2. The lambda sits in a std::function because it calls itself by
    // name.
    int tiefste = 0;
    for (const auto& kind : knoten.children) tiefste = std::max(tiefste, tiefe(*kind));
    return tiefste + (knoten.name == "block" ? 1 : 0);
  };
  EXPECT_EQ(tiefe(*wurzel->child("laufdaten")), 4);
  // The spacing before a block's first field is 2; every global text is printed somewhere.
  const std::string text = eingebauteVorlage();
  // Searched in the raw text and not in the tree, so attribute order and spacing matter too.
  EXPECT_NE(text.find("varname=\"layout.pdf.zeilenabstand.erstesFeldImBlock\" varstringwert=\"2\""), std::string::npos);
  for (const PageNode* v : wurzel->child("globalevariablen")->childrenNamed("variable")) {
    const std::string name = v->attribute("varname");
    // A prefix test: just the names beginning with k_ must occur somewhere as a reference, for
    // example k_x as ${k_x}.
    if (name.rfind("k_", 0) == 0) {
      EXPECT_NE(text.find("${" + name + "}"), std::string::npos) << name;
    }
  }
  const auto wiederholungen = alle(*wurzel, "wiederholungsblock");
  ASSERT_EQ(wiederholungen.size(), 2u);
  EXPECT_EQ(wiederholungen[0]->attribute("kontext"), "/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst");
  EXPECT_EQ(wiederholungen[1]->attribute("kontext"), "/FV/Aufst_aller_vertr_Unt/Einz");
  EXPECT_EQ(alle(*wurzel, "index").size(), 99u);
  EXPECT_EQ(alle(*wurzel, "hinweistext").size(), 1u);
  EXPECT_FALSE(alle(*wurzel, "vorlagentrigger").empty());
  EXPECT_FALSE(alle(*wurzel, "statischerinhaltwhb").empty());
  // Conditional templates use the plug-in's and the host's conditions; nothing else carries a condition.
  const PageNode* formatvorlagen = wurzel->child("formatvorlagen");
  ASSERT_NE(formatvorlagen, nullptr);
  EXPECT_EQ(formatvorlagen->attribute("typ"), "PDF");
  EXPECT_FALSE(formatvorlagen->childrenNamed("vorlage").empty());
  EXPECT_FALSE(formatvorlagen->childrenNamed("bedingtevorlage").empty());
  // The set drops repeats, and comparing whole sets fails both for a condition that is new and for
  // one no longer used.
  std::set<std::string> bedingungen;
  for (const PageNode* b : alle(*wurzel, "bedingung")) bedingungen.insert(b->attribute("auswerten"));
  EXPECT_EQ(bedingungen, (std::set<std::string>{"Bedingung_istFZDoderKEeU", "Bedingung_hatUSB",
                                                "Bedingung_hatKennzahl_istErstesFeld", "Bedingung_nichtFuerFABestimmt",
                                                "Bedingung_istVorschau", "Bedingung_mitSendAuthVersendet",
                                                "Bedingung_istWahr", "Bedingung_istGesetzt", "Bedingung_variablenWert",
                                                "Bedingung_arithmetisch"}));
  std::size_t mitAttribut = 0;
  // Walks the tree with its own stack, root included; the order does not matter because nodes are
  // just counted.
  std::vector<const PageNode*> offen{wurzel.get()};
  while (!offen.empty()) {
    const PageNode* k = offen.back();
    offen.pop_back();
    mitAttribut += k->hasAttribute("bedingung") ? 1 : 0;
    for (const auto& kind : k->children) offen.push_back(kind.get());
  }
  EXPECT_EQ(mitAttribut, 0u);
}

TEST(BuiltInTemplateTest, EveryFieldOfTheFormHasItsLineAndALabelAndEveryBlockAHeading) {
  const auto wurzel = parsePageDescription(eingebauteVorlage());
  EXPECT_EQ(beschriftungsfehler(*wurzel), std::vector<std::string>{});
  // The fields of the generated field table, but the header data and the transient ones.
  std::map<std::string, std::string> zeilen;
  const std::string tabelle = sourceFile("generated/MetaFeldTabelle_olva_q71_2022.cpp");
  // Group 1 is the path and group 4 the line number, which is optional: feld("/FV/A/E1", P7, "20")
  // gives 20, and without the third argument the group is unmatched and reads as an empty text.
  const std::regex zeile(R"re(feld\("(/(USt2A|UN|FV)/[^"]+)", *P[0-9]+(, *"([^"]*)")?)re");
  for (auto it = std::sregex_iterator(tabelle.begin(), tabelle.end(), zeile); it != std::sregex_iterator(); ++it) {
    const std::string pfad = (*it)[1];
    if (pfad.find("_Info/") == std::string::npos) zeilen[pfad] = (*it)[4];
  }
  std::map<std::string, std::string> gedruckt;
  for (const PageNode* feld : alle(*wurzel, "feld")) {
    // emplace refuses a second entry for the same id, so a field printed twice fails here; the map
    // comparison below would not show it.
    EXPECT_TRUE(gedruckt.emplace(feld->attribute("id"), feld->attribute("zeilennummer")).second) << feld->attribute("id");
  }
  // Equality of the maps covers three errors at once: a field missing from the template, one not
  // in the table, and a differing line number.
  EXPECT_EQ(gedruckt, zeilen);
}

TEST(BuiltInTemplateTest, TheLabelCheckFindsMissingLabelsAndIds) {
  std::string vorlage = eingebauteVorlage();
  // Replaces the first occurrence. A failed ASSERT leaves just the lambda, not the test, so the
  // later steps would go on with the text unaltered.
  const auto ersetze = [&vorlage](const std::string& alt, const std::string& neu) {
    const std::size_t pos = vorlage.find(alt);
    ASSERT_NE(pos, std::string::npos) << alt;
    vorlage.replace(pos, alt.size(), neu);
  };
  // Renames the entry and keeps the rest of its text, so the XML remains well formed while the
  // field no longer has a feldtext.
  ersetze("<textvariable name=\"feldtext\" wert=\"Lieferungen und sonstige Leistungen zu 19", "<textvariable name=\"x\" wert=\"");
  ersetze("<textvariable name=\"feldtext\" wert=\"Mandantennummer\"/>", "<textvariable name=\"feldtext\" wert=\"E3002506\"/>");
  ersetze("<textvariable name=\"block.text\" wert=\"Anschrift des Unternehmers\"/>", "");
  const auto fehler = beschriftungsfehler(*parsePageDescription(vorlage));
  EXPECT_EQ(fehler, (std::vector<std::string>{"ohne Beschriftung: /USt2A/Umsaetze/Ums_allg/E3003303",
                                              "mit Kennung beschriftet: /USt2A/Mitwirk/Kanzlei/E3002506",
                                              "ohne Ueberschrift: /USt2A/Allg/Unternehmen/Adr"}));
}

TEST(BuiltInTemplateTest, TheCommittedTemplateIsWhatTheGeneratorWrites) {
  // The process id keeps test runs at the same time from writing to one file.
  const auto ausgabe = std::filesystem::temp_directory_path() / ("vorlage_" + std::to_string(::getpid()) + ".xml");
  const std::string befehl = std::string("python3 '") + KRV_SOURCE_DIR + "/tools/print/vorlage_erzeugen.py' '" +
                             KRV_SOURCE_DIR + "' '" + ausgabe.string() + "'";
  // Needs python3 and the source tree at run time; without a successful run there is nothing to
  // compare.
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  std::ifstream in(ausgabe, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string erzeugt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(ausgabe);
  // Compared as a bool, since EXPECT_EQ would print both whole documents on a difference. The next
  // check ties the embedded text to the same output, so file and embedded copy must be renewed
  // together.
  EXPECT_TRUE(erzeugt == sourceFile("data/print/2022_q71.xml"))
      << "data/print/2022_q71.xml differs from the output of tools/print/vorlage_erzeugen.py";
  EXPECT_TRUE(erzeugt == eingebauteVorlage());
}

}  // namespace
}  // namespace olva::print2::engine
