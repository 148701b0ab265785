// The plug-in libtobrik_2022.so through the substitute host, as a host runs it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "host/cli/ValidatorExports.h"
#include "host/iface/Services.h"
#include "tests/fixtures/TempDir.h"
#include "tests/host/SubhostRun.h"

namespace {

namespace iface = olva::plugin2::iface;

std::string example(const std::string& name) { return std::string(KRV_SOURCE_DIR) + "/examples/" + name; }
// The log goes to a file, so that the program's output stays in one piece.
std::string withPlugin(const std::string& arguments) {
  // An empty argument string is allowed: the host then loads the plug-in with no document to run,
  // as the registration test below does.
  return "--plugin " + std::string(KRV_PLUGIN) + " --set host.log.datei=/dev/null " + arguments;
}

// The three documents cover three exit codes: 0 for a complete return, 1 when formal errors were
// found and reported, 2 when processing ends in a code such as 610301110. Each expected text is
// sought anywhere in the output, so the order between the texts of one case is not checked. Lines
// that must follow each other directly are joined by a newline within one text.
TEST(PluginEndToEnd, SampleTransferDocuments) {
  const struct {
    std::string document;
    int exitCode;
    std::vector<std::string> lines;
  } cases[] = {
      {"Transfer_USt2A_2022_vollstaendig.xml", 0,
       {"  Lesen: 0 (ohne Fehler)\n  Verarbeiten: 0 (ohne Fehler)\n", "  Schreiben: 0 (ohne Fehler)\n",
        "; 0 Fehler, 0 Hinweise, 0 formale Fehler, 0 Host-Fehler\n"}},
      {"Transfer_USt2A_2022_formale_fehler.xml", 1,
       {"  Verarbeiten: 610001002 (Fehler gefunden und gemeldet)\n  Nutzdatenblock USt-2022-0002:\n",
        "    formaler Fehler fuehrendesBlank – Zeile 8 (E3000901): ", "; 0 Fehler, 0 Hinweise, 10 formale Fehler"}},
      {"Transfer_USt2A_2022_zwei_bloecke.xml", 2, {"  Lesen: 0 (ohne Fehler)\n  Verarbeiten: 610301110 ("}},
  };
  for (const auto& c : cases) {
    const auto result = runSubhost(withPlugin(example(c.document)));
    EXPECT_EQ(result.exitCode, c.exitCode) << c.document << "\n" << result.out;
    for (const std::string& line : c.lines) EXPECT_TRUE(contains(result.out, line)) << line << "\n" << result.out;
  }
}

// The text for service 1 runs on into "Dienst 4", so it pins the whole list of registration data:
// one more entry or another order would break the match. The text for service 2 stops after its
// print template entry and leaves open what follows.
TEST(PluginEndToEnd, RegistrationsAndServices) {
  const auto result = runSubhost(withPlugin(""));
  EXPECT_EQ(result.exitCode, 0) << result.out;
  for (const char* line : {"Versionen: 41, 4, 2, 0 | 2025, 41, 4, 2 | ",
                           "Dienst 1: olva_plugin_get_selectlistservice_ust_q71 (USt_2022)\n  Datenart = Q71\n"
                           "  KRV Runtime-Version = 51_0\n  Label-Information = 15.0\n  Veranlagungszeitraum = 2022\n"
                           "Dienst 4",
                           "Dienst 2: olva_plugin_get_dataprocessing_service_ust_q71 (USt_2022)\n  Datenart = Q71\n"
                           "  Druckvorlage-Information = 2022_q71.xml*15.0\n",
                           "Typen: 2\n", "Dienst 1 erzeugt", "Dienst 2 erzeugt", "Dienst 4 erzeugt", "Dienst 7 erzeugt"}) {
    EXPECT_TRUE(contains(result.out, line)) << line << "\n" << result.out;
  }
}

// One run writes both the document and the JSON report into a temporary directory, and both are
// read back. The report must agree with the files: it names the output path that was passed on the
// command line.
TEST(PluginEndToEnd, EnrichedDocumentAndJsonReport) {
  TempDir dir;
  const auto result = runSubhost(withPlugin(example("Transfer_USt2A_2022_vollstaendig.xml") + " --output " +
                                            dir.path("aus.xml") + " --json " + dir.path("bericht.json")));
  EXPECT_EQ(result.exitCode, 0) << result.out;
  const std::string written = readWhole(dir.path("aus.xml"));
  EXPECT_TRUE(contains(written, "<Info>#!Q71_2022_15.0</Info>")) << written;
  EXPECT_TRUE(contains(written, "<TeleNummer>")) << written;
  // The whole transfer document: its header as read, its data part rewritten and valid again.
  EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dravel xmlns=\"urn:olva:dravel:11\"", 0), 0u)
      << written;
  EXPECT_TRUE(contains(written, "<HerstellerID>74931</HerstellerID>")) << written;
  EXPECT_TRUE(contains(written, "</DatenTeil>\n</Dravel>")) << written;
  // The exit status of xmllint tells whether the written document is well-formed. If the tool is
  // not installed, the shell returns a non-zero status and the test fails as well.
  EXPECT_EQ(std::system(("xmllint --noout " + dir.path("aus.xml") + " 2>/dev/null").c_str()), 0);
  const nlohmann::json document = nlohmann::json::parse(readWhole(dir.path("bericht.json"))).at("dokumente")[0];
  EXPECT_EQ(document.at("verarbeiten").at("code"), 0);
  EXPECT_EQ(document.at("ausgabe").at("datei"), dir.path("aus.xml"));
  // The key is the ticket of the data block. Just the type of the value is checked, because the
  // number is drawn anew in each run.
  EXPECT_TRUE(document.at("teleNummern").at("USt-2022-0001").is_string());
}

// The documents get to different depths. The broken, wrongly encoded and DOCTYPE inputs end
// reading with 610301006, the one without a data part ends it with 610301252, and the one with an
// unknown element is refused at writing. Each must end in exit code 2.
TEST(PluginEndToEnd, BadDocumentsGiveCodesWithoutCrashing) {
  TempDir dir;
  const struct {
    std::string content;
    std::string line;
  } cases[] = {
      {"<Dravel", "Lesen: 610301006"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Dravel xmlns=\"urn:olva:dravel:11\"><DatenTeil/></Dravel>",
       "Lesen: 610301006"},
      {"<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Dravel>&e;</Dravel>", "Lesen: 610301006"},
      {"<Dravel xmlns=\"urn:olva:dravel:11\"/>", "Lesen: 610301252"},
      {"<Dravel xmlns=\"urn:olva:dravel:11\"><DatenTeil><Nutzdatenblock><NutzdatenHeader/><Nutzdaten>"
       "<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\"><USt2A><Fremd>1</Fremd></USt2A></Q71>"
       "</Nutzdaten></Nutzdatenblock></DatenTeil></Dravel>",
       // An element the meta data do not know: a finding, and the writer's refusal is a code.
       "Schreiben: 610001032"},
  };
  for (const auto& c : cases) {
    const auto result = runSubhost(withPlugin(dir.file("dokument.xml", c.content)));
    EXPECT_EQ(result.exitCode, 2) << c.content << "\n" << result.out;
    EXPECT_TRUE(contains(result.out, c.line)) << c.content << "\n" << result.out;
    // AddressSanitizer puts its name into its reports, so this also catches a memory error whose
    // run still printed the expected line.
    EXPECT_FALSE(contains(result.out, "Sanitizer")) << result.out;
  }
}

// What one process keeps from document to document (readers, buffers, pools,
// recent answers) never shows: each document of a mixed sequence is reported
// as when it is the only one of a fresh process.
TEST(PluginEndToEnd, EachDocumentOfASequenceIsReportedAsWhenAlone) {
  TempDir dir;
  std::string sample = readWhole(example("Transfer_USt2A_2022_vollstaendig.xml"));
  // Gives a copy of the sample with the first occurrence of one text replaced. If the sample no
  // longer holds that text, the test fails here instead of comparing an unchanged document, and
  // the guard keeps replace from throwing on npos.
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string text = sample;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // Accepted, faulty and unreadable documents alternate, so that a document follows one that ended
  // early or took another path through the plug-in.
  const std::vector<std::string> documents = {
      example("Transfer_USt2A_2022_vollstaendig.xml"),
      example("Transfer_USt2A_2022_formale_fehler.xml"),
      dir.file("summe.xml", changed("<E3300301>424650</E3300301>", "<E3300301>1</E3300301>")),
      dir.file("kaputt.xml", "<Dravel"),
      example("Transfer_USt2A_2022_zwei_bloecke.xml"),
      dir.file("doctype.xml", "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Dravel>&e;</Dravel>"),
      dir.file("un.xml", changed("<FV>", "<UN><Allg><Bank><E3201001>DE02120300000000202051</E3201001>"
                                         "<E3200901>Deutsche Kreditbank Berlin</E3200901><E3200904>X</E3200904>"
                                         "</Bank></Allg><VoSt_Verguet_BZSt><E3201101>2</E3201101>"
                                         "</VoSt_Verguet_BZSt></UN><FV>")),
      dir.file("leer.xml", changed("<E3300301>424650</E3300301>", "<E3300301></E3300301>")),
  };
  // Runs one process over the given files and returns their reports in order. The exit code is
  // ignored because several documents are meant to fail. Each run uses the same report path, so
  // the report is parsed before the next run starts.
  auto reported = [&](const std::vector<std::string>& files) {
    std::string arguments = "--json " + dir.path("bericht.json");
    for (const std::string& file : files) arguments += " " + file;
    runSubhost(withPlugin(arguments));
    nlohmann::json report = nlohmann::json::parse(readWhole(dir.path("bericht.json"))).at("dokumente");
    for (nlohmann::json& document : report) document.erase("teleNummern");  // drawn at random
    return report;
  };
  // The eight documents run forwards and then backwards, sixteen in all. Positions 7 and 8 are
  // both leer.xml, which makes one immediate repeat, and the first document comes back at position
  // 15 after all the others.
  std::vector<std::string> sequence = documents;
  sequence.insert(sequence.end(), documents.rbegin(), documents.rend());
  const nlohmann::json inSequence = reported(sequence);
  // The loop below indexes the report by position, so a differing length has to end the test here.
  ASSERT_EQ(inSequence.size(), sequence.size());
  for (std::size_t i = 0; i < sequence.size(); ++i)
    EXPECT_EQ(inSequence[i], reported({sequence[i]})[0]) << "document " << i << ": " << sequence[i];
}

TEST(PluginEndToEnd, EntryFunctionsCalledDirectly) {
  // RTLD_NOW resolves the symbols at load time, so a missing one shows as a null handle rather
  // than at a later call. RTLD_LOCAL keeps the plug-in's names away from later lookups, and
  // RTLD_NODELETE leaves the library mapped after dlclose.
  void* handle = dlopen(KRV_PLUGIN, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  ASSERT_NE(handle, nullptr) << dlerror();
  const auto types = reinterpret_cast<iface::GetTypesEntry>(dlsym(handle, iface::kGetTypesEntryName));
  const auto initialize = reinterpret_cast<iface::InitializeEntry>(dlsym(handle, iface::kInitializeEntryName));
  ASSERT_NE(types, nullptr);
  ASSERT_NE(initialize, nullptr);
  std::vector<int> kinds{2, 5};
  // The function appends to the caller's list and neither clears it nor drops duplicates: {2, 5}
  // becomes {2, 5, 2}.
  types(&kinds);
  EXPECT_EQ(kinds, (std::vector<int>{2, 5, 2}));
  // Null arguments must be survived: the first call has nothing to fill, and the second reports
  // failure by returning false.
  types(nullptr);
  EXPECT_FALSE(initialize(nullptr));
  dlclose(handle);
}

TEST(PluginEndToEnd, OnlyTheEntryFunctionsAndTheValidatorsExportsAreVisible) {
  // If nm cannot be run, popen still gives a pipe, but the output stays empty and the comparison
  // of names fails.
  FILE* pipe = popen(("nm -D --defined-only " + std::string(KRV_PLUGIN)).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t end = out.find('\n'); end != std::string::npos; start = end + 1, end = out.find('\n', start)) {
    const std::string line = out.substr(start, end - start);
    // A line of nm holds address, type letter and name, so the name is what follows the last
    // blank.
    names.push_back(line.substr(line.rfind(' ') + 1));
  }
  // The expected list is in byte order, where "olva_plugin2_" comes before "olva_plugin_" because
  // '2' is less than '_'. Sorting here makes the result independent of the order in which nm
  // prints. One further export makes the lists differ.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       olva::subhost::kErzeugeKRValidatorSymbol,
                       olva::subhost::kReleaseKRValidatorSymbol,
                       "olva_plugin2_initialize",
                       "olva_plugin_get_dataprocessing_service_ust_q71",
                       "olva_plugin_get_processinginformation_service_ust_q71",
                       "olva_plugin_get_schema_resolver_service_ust_q71",
                       "olva_plugin_get_selectlistservice_ust_q71",
                       "olva_plugin_get_types",
                   }));
}

TEST(PluginEndToEnd, PrintsTheSampleReturnAsAPdf) {
  TempDir dir;
  const auto result = runSubhost(withPlugin(example("Transfer_USt2A_2022_vollstaendig.xml") + " --pdf " + dir.path("pdf") +
                                            " --json " + dir.path("bericht.json")));
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(contains(result.out,
                       "  Drucken: 0 (ohne Fehler) – PDF: " + dir.path("pdf") + "/Transfer_USt2A_2022_vollstaendig.pdf\n"))
      << result.out;
  // The PDF takes the name of the document with its extension exchanged and lies in the directory
  // given to --pdf.
  const std::string pdf = dir.path("pdf") + "/Transfer_USt2A_2022_vollstaendig.pdf";
  EXPECT_EQ(readWhole(pdf).rfind("%PDF-", 0), 0u);
  // qpdf returns 0 only when it finds neither errors nor warnings, so a file that merely opens
  // with warnings fails too.
  EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' > /dev/null").c_str()), 0);
  const nlohmann::json report = nlohmann::json::parse(readWhole(dir.path("bericht.json")));
  EXPECT_EQ(report.at("dokumente")[0].at("drucken").at("code"), 0);
}

}  // namespace
