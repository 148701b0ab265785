// The substitute host's program over the plug-in libtobrik_2022.so, as a user
// runs it: good, faulty and unreadable documents, and outputs that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/fixtures/TempDir.h"
#include "tests/host/ReportShape.h"
#include "tests/host/SubhostRun.h"

namespace {

// The path is plain concatenation, so it is ready for a file read or a command line at once.
// KRV_SOURCE_DIR must be defined as a string literal when this is compiled. The tables reach the
// same folder through the placeholder {ex} instead.
std::string example(const std::string& name) { return std::string(KRV_SOURCE_DIR) + "/examples/" + name; }

// GoogleTest builds a new fixture object for each test, so SetUp runs again and files from one
// test do not reach the next. The rows of a table inside one test do share the folder, and what
// one row writes is still there for the following ones.
class SubhostCommandLine : public ::testing::Test {
 protected:
  // The faulty documents are derived from one good sample by a single text change, so a finding
  // can be traced to that change. The replaced texts must occur in the sample; if the sample is
  // edited, these strings and the expected messages have to follow.
  void SetUp() override {
    const std::string sample = readWhole(example("Transfer_USt2A_2022_vollstaendig.xml"));
    // A tax that is not 19 % of its base: two rule errors.
    dir_.file("regel.xml", replaced(sample, "78375,00", "78000,00"));
    // An opening tag that is never closed is not well-formed XML. The file itself can be opened
    // and read, so the run reports it with 610301006, unlike the missing, oversized or non-regular
    // documents with their 690001xxx codes.
    dir_.file("kaputt.xml", "<Dravel");
    // An element the form does not know: a finding, and writing refuses the block.
    dir_.file("unbekannt.xml", replaced(sample, "<E3300204>96400</E3300204>", "<Fremd>1</Fremd>"));
    // A comment after the root element keeps the XML well-formed, so size is the sole obstacle. It
    // adds 4 + 2000 + 3 = 2007 bytes; the expected 7126 bytes therefore mean a sample of 5119,
    // which still passes the limit of 6000 used in the same run. A sample of another length
    // changes the number in the message.
    dir_.file("gross.xml", sample + "<!--" + std::string(2000, '-') + "-->");
    // The folders must exist before files are put into them. Folder a also serves as the directory
    // given where a file is expected: as document, settings file, tax office list and log file.
    std::filesystem::create_directories(dir_.path("a"));
    std::filesystem::create_directories(dir_.path("b"));
    dir_.file("a/x.xml", sample);
    dir_.file("b/x.xml", sample);
  }

  // Replaces {dir} by the test's folder and {ex} by the samples' folder.
  std::string expand(const std::string& text) const {
    // The texts write {dir} directly before a name, as in {dir}regel.xml, so the folder has to
    // come with its trailing separator. The same expansion is used for arguments and expected
    // output, since the program prints paths as they were given.
    return replaced(replaced(text, "{dir}", dir_.path("")), "{ex}", std::string(KRV_SOURCE_DIR) + "/examples/");
  }

  // A member and not a static object, so that tests running in parallel or in another order do not
  // see each other's files.
  TempDir dir_;
};

// One run per table row, checked in three ways: exit status, texts that must or must not appear,
// and the JSON report. The statuses are 0 for clean documents, 1 for documents with findings and 2
// when a document was not completely processed.
TEST_F(SubhostCommandLine, EveryDocumentIsReportedWithItsCodesSummaryAndJsonReport) {
  // The placeholder stays in the constant and is resolved in the loop, so the same string can
  // serve as document argument and as part of an expected line.
  const std::string vollstaendig = "{ex}Transfer_USt2A_2022_vollstaendig.xml";
  const std::string formal = "{ex}Transfer_USt2A_2022_formale_fehler.xml";
  // The exit status belongs to the whole run, and the worst document decides it: the row with six
  // documents has one clean and five unprocessed ones and expects 2. The entries in present are
  // fragments that may span several lines, which also fixes the order of those lines.
  const struct {
    std::vector<std::string> documents;
    std::string options;
    int exitCode;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {{vollstaendig},
       "",
       0,
       {"  Lesen: 0 (ohne Fehler)\n  Verarbeiten: 0 (ohne Fehler)\n", "  Schreiben: 0 (ohne Fehler)\n",
        "Ergebnis " + vollstaendig + ": 0 (ohne Fehler); 0 Fehler, 0 Hinweise, 0 formale Fehler, 0 Host-Fehler\n"},
       // By default: no registrations, no log lines of the plug-in.
       {"Versionen:", "Dienst 2", "Einstieg", "test.datum", "[2]", "Gesamt:"}},
      {{formal},
       "",
       1,
       {"  Nutzdatenblock USt-2022-0002:\n",
        "    formaler Fehler zahlMitPlus – Anlage FV, Unternehmen 2, Zeile 1 (E3300204): Feld 'Anlage FV, "
        "Unternehmen 2, Zeile 1 (E3300204)': Unzulässiges Vorzeichen.",
        "    formaler Fehler zahlHatUngueltigeZeichen – Zeile 122 (E3006201), Kz 320: Feld 'Zeile 122 (E3006201)': ",
        "    formaler Fehler stringZuKurz – Zeitraum (Vorsatz): Das Feld 'Zeitraum (Vorsatz)' muss",
        "Ergebnis " + formal +
            ": 610001002 (Fehler gefunden und gemeldet); 0 Fehler, 0 Hinweise, 10 formale Fehler, 0 Host-Fehler\n"},
       {"$/"}},
      {{"{dir}regel.xml"},
       "",
       1,
       {"    Fehler 30639 – Zeile 38 (E3003304): Die angegebene Steuer", "    Fehler 30314 – Zeile 60 (E3006001): ",
        "Ergebnis {dir}regel.xml: 610001002 (Fehler gefunden und gemeldet); 2 Fehler, 0 Hinweise, 0 formale Fehler"},
       {}},
      {{"{ex}Transfer_USt2A_2022_zwei_bloecke.xml"},
       "",
       2,
       {"  Verarbeiten: 610301110 (zu viele Nutzdatenblöcke: erlaubt ist nur einer je Transferdokument)\n",
        "Ergebnis {ex}Transfer_USt2A_2022_zwei_bloecke.xml: 610301110 (zu viele"},
       {"Schreiben:"}},
      // The summary takes the code of every step: here writing's.
      {{"{dir}unbekannt.xml"},
       "",
       2,
       {"  Schreiben: 610001032 (interner Fehler des Plug-ins", "Ergebnis {dir}unbekannt.xml: 610001032 (interner"},
       {}},
      // Unreadable documents do not end the run: each gets its code and message.
      {{"{dir}fehlt.xml", "{dir}a", "/dev/zero", "{dir}gross.xml", "{dir}kaputt.xml", vollstaendig},
       "--set host.transfer.maxgroesse=6000",
       2,
       {"  Lesen: 690001001 (Transferdokument nicht vorhanden)\n  Das Transferdokument '{dir}fehlt.xml' gibt es nicht.",
        "  Lesen: 690001003 (Transferdokument ist ein Verzeichnis)\n  Das Transferdokument '{dir}a' ist ein "
        "Verzeichnis",
        "  Lesen: 690001004 (Transferdokument ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein "
        "Socket)\n  Das Transferdokument '/dev/zero' ist keine gewöhnliche Datei",
        "  Lesen: 690001005 (Transferdokument größer als mit host.transfer.maxgroesse erlaubt)\n  Das Transferdokument "
        "'{dir}gross.xml' ist mit 7126 Bytes zu groß; erlaubt sind höchstens 6000 Bytes.",
        "  Lesen: 610301006 (Transferdokument oder Block nicht lesbar",
        "Ergebnis " + vollstaendig + ": 0 (ohne Fehler)",
        "Gesamt: 6 Transferdokumente, 1 ohne Fehler, 0 mit Fehlern, 5 nicht vollständig verarbeitet; Exit-Status 2\n"},
       {"basic_filebuf", "Is a directory"}},
      {{vollstaendig}, "--verbose", 0, {"Versionen: 41, 4, 2, 0 | ", "Dienst 2: olva_plugin", "Typen: 2\n"}, {}},
      // The plug-in's log lines on standard error only when asked for.
      {{vollstaendig}, "--log 2", 0, {"[2] Die Einstellung 'test.datum' ist unbekannt.\n"}, {"[1] "}},
      {{vollstaendig},
       "--set host.lg.level=1",
       0,
       {"Warnung: Die Einstellung 'host.lg.level' (--set) ist unbekannt"},
       {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> documents;
    // The report is requested in every row, whatever the row is about, so that the checks after
    // the run apply to all of them. The row's own options stand before it and the documents
    // follow.
    std::string arguments =
        "--plugin " + std::string(KRV_PLUGIN) + " " + c.options + " --json " + dir_.path("bericht.json");
    for (const std::string& d : c.documents) {
      documents.push_back(expand(d));
      // The quotes keep the shell from splitting a path. The unquoted name is kept in documents,
      // because that is the form the program prints and the report is compared with.
      arguments += " '" + documents.back() + "'";
    }
    // Without this, a run that writes no report would be judged by the one from the previous row.
    // Removing a file that does not exist is no error, which covers the first row.
    std::filesystem::remove(dir_.path("bericht.json"));
    const auto result = runSubhost(arguments);
    // The command line goes into the failure text because all rows share the same assertions; it
    // shows which row failed and lets it be repeated by hand.
    const std::string context = arguments + "\n" + result.out;
    EXPECT_EQ(result.exitCode, c.exitCode) << context;
    // Expected fragments are expanded before the search, while the absent ones below are searched
    // as written. A placeholder in absent would therefore match nothing and the check would pass
    // without testing anything.
    for (const std::string& line : c.present)
      EXPECT_TRUE(contains(result.out, expand(line))) << expand(line) << "\n" << context;
    for (const std::string& line : c.absent) EXPECT_FALSE(contains(result.out, line)) << line << "\n" << context;
    // Reports of the compiler's sanitizers carry the word in the tool's name, such as
    // AddressSanitizer. With such a build a memory error fails the row even if status and texts
    // are as expected.
    EXPECT_FALSE(contains(result.out, "Sanitizer")) << context;
    // Every document is reported, in order, on screen and in the report.
    std::size_t at = 0;
    // Each search starts at the place of the previous hit, so a document reported too early is not
    // found and the order is tested along with the presence. After a miss the position is npos,
    // and the documents after it fail as well.
    for (const std::string& d : documents) {
      // The line break ends the name, so a document whose path merely begins with this one does
      // not count.
      at = result.out.find("Transferdokument " + d + "\n", at);
      EXPECT_NE(at, std::string::npos) << d << "\n" << context;
      EXPECT_TRUE(contains(result.out, "Ergebnis " + d + ": ")) << d << "\n" << context;
    }
    // The last argument switches off exceptions: broken or empty JSON gives a discarded value, and
    // the assertion below can then fail with the command line and output instead of a bare parse
    // error.
    const nlohmann::ordered_json report =
        nlohmann::ordered_json::parse(readWhole(dir_.path("bericht.json")), nullptr, false);
    // Fatal, because the lookups below would throw on a discarded value. It ends the whole test,
    // so the remaining rows are not run.
    ASSERT_FALSE(report.is_discarded()) << context;
    expectReportShape(report, documents);
    // The status is written into the report as well as returned by the process, and the two must
    // agree.
    EXPECT_EQ(report.at("exitStatus"), c.exitCode) << context;
  }
}

// Takes one finding out of the report and compares its raw form, which names the field by its
// path, with the rendered form for the reader, which names the line of the tax form.
TEST_F(SubhostCommandLine, TheReportCarriesRenderedAndRawReferencesCodesAndTheReceiver) {
  const auto result =
      runSubhost("--plugin " + std::string(KRV_PLUGIN) + " " + example("Transfer_USt2A_2022_formale_fehler.xml") +
                 " --json " + dir_.path("bericht.json"));
  // Fatal, since everything after it reads a report that a failed run may not have written.
  ASSERT_EQ(result.exitCode, 1) << result.out;
  // Here parsing may throw, as may at() on a missing key; GoogleTest turns either into a failure
  // of this test.
  const nlohmann::ordered_json document =
      nlohmann::ordered_json::parse(readWhole(dir_.path("bericht.json"))).at("dokumente")[0];
  // An ordered_json object compares its members in sequence, so this fixes the order of the three
  // keys too. The list of reasons is empty because findings are no failure of the step.
  EXPECT_EQ(document.at("verarbeiten"),
            (nlohmann::ordered_json{
                {"code", 610001002}, {"bedeutung", "Fehler gefunden und gemeldet"}, {"gruende", nlohmann::ordered_json::array()}}));
  // Neither --output nor --pdf was given. The keys must still be there with null, since at()
  // throws for a key that is missing.
  EXPECT_EQ(document.at("ausgabe"), nullptr);
  EXPECT_EQ(document.at("drucken"), nullptr);
  EXPECT_EQ(document.at("empfaenger"), (nlohmann::ordered_json{{"empfaenger", "BY"}, {"id", "L"}}));
  // For a JSON object contains() looks for a key, so the numbers are filed under the identifier of
  // their data block.
  EXPECT_TRUE(document.at("teleNummern").contains("USt-2022-0002"));
  // The loop variable is a reference, so the pointer leads into document, which lives until the
  // end of the test. If several findings carried this rule, the last would be taken.
  const nlohmann::ordered_json* found = nullptr;
  for (const auto& f : document.at("befunde"))
    if (f.at("regel") == "zahlHatUngueltigeZeichen") found = &f;
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->at("art"), "formaler Fehler");
  EXPECT_EQ(found->at("regelPfad"), "formalePruefung");
  // The path counts from 1 and has no $ signs here; they enclose it just inside the raw message.
  EXPECT_EQ(found->at("feld"), "/USt2A[1]/Abz_VoSt[1]/E3006201[1]");
  EXPECT_EQ(found->at("ort"), "Zeile 122 (E3006201)");
  // Line and code number are strings in the report, so comparing with the number 122 would fail.
  EXPECT_EQ(found->at("zeile"), "122");
  EXPECT_EQ(found->at("kennzahl"), "320");
  // rfind with start 0 can match at the beginning alone, which makes it a test for a prefix. The
  // wording after the colon is left open. The raw text has '$/USt2A[1]/Abz_VoSt[1]/E3006201[1]$'
  // where the rendered one has 'Zeile 122 (E3006201)'.
  EXPECT_EQ(found->at("meldungRoh").get<std::string>().rfind("Feld '$/USt2A[1]/Abz_VoSt[1]/E3006201[1]$': ", 0), 0u);
  EXPECT_EQ(found->at("meldung").get<std::string>().rfind("Feld 'Zeile 122 (E3006201)': ", 0), 0u);
  EXPECT_EQ(found->at("ticket"), "USt-2022-0002");
}

TEST_F(SubhostCommandLine, OutputsOfTheSameRunNeverOverwriteEachOther) {
  // The order of the documents decides the names: a/x.xml comes first and gets x.pdf and aus.xml,
  // b/x.xml gets x_2.pdf and aus_2.xml.
  const auto result = runSubhost("--plugin " + std::string(KRV_PLUGIN) + " " + dir_.path("a/x.xml") + " " +
                                 dir_.path("b/x.xml") + " --pdf " + dir_.path("pdf") + " --output " +
                                 dir_.path("aus.xml") + " --json " + dir_.path("bericht.json"));
  ASSERT_EQ(result.exitCode, 0) << result.out;
  // The last text is the notice to the user: a changed name has to be announced, not just used.
  for (const char* line :
       {"  Drucken: 0 (ohne Fehler) – PDF: {dir}pdf/x.pdf\n", "  Drucken: 0 (ohne Fehler) – PDF: {dir}pdf/x_2.pdf\n",
        "  Ausgabe: 0 (ohne Fehler) – Datei: {dir}aus.xml\n", "  Ausgabe: 0 (ohne Fehler) – Datei: {dir}aus_2.xml\n",
        "'{dir}pdf/x.pdf' wurde in diesem Lauf schon geschrieben; dieser Ausdruck steht in '{dir}pdf/x_2.pdf'."}) {
    EXPECT_TRUE(contains(result.out, expand(line))) << expand(line) << "\n" << result.out;
  }
  // The plug-in's level-4 line on a print without a print template stays in its log.
  EXPECT_FALSE(contains(result.out, "Druckvorlage")) << result.out;
  // The first bytes show that it is a PDF at all, and qpdf then checks its structure. The tool
  // must be installed, because a command that is not found also gives a status other than 0.
  for (const char* pdf : {"pdf/x.pdf", "pdf/x_2.pdf"}) {
    EXPECT_EQ(readWhole(dir_.path(pdf)).rfind("%PDF-", 0), 0u) << pdf;
    EXPECT_EQ(std::system(("qpdf --check '" + dir_.path(pdf) + "' > /dev/null").c_str()), 0) << pdf;
  }
  EXPECT_TRUE(contains(readWhole(dir_.path("aus.xml")), "<TeleNummer>"));
  EXPECT_TRUE(contains(readWhole(dir_.path("aus_2.xml")), "<TeleNummer>"));
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(readWhole(dir_.path("bericht.json")));
  // Index 1 is the second document. The report has to name the file really written, not the one
  // asked for on the command line.
  EXPECT_EQ(report.at("dokumente")[1].at("drucken").at("dateien"),
            nlohmann::ordered_json::array({dir_.path("pdf/x_2.pdf")}));
  EXPECT_EQ(report.at("dokumente")[1].at("ausgabe").at("datei"), dir_.path("aus_2.xml"));
}

TEST_F(SubhostCommandLine, AnOutputThatCannotBeWrittenCompletelyIsAnError) {
  // The second document's PDF would go to a name taken by a folder.
  std::filesystem::create_directories(dir_.path("pdf/x_2.pdf"));
  // There is no field for the exit status because all rows expect 2: one output that fails is
  // enough, even if the documents themselves are without error. On Linux /dev/full can be opened
  // but refuses each write for lack of space, and /dev/null/pdf fails because a device cannot
  // contain anything.
  const struct {
    std::string options;
    std::vector<std::string> lines;
  } cases[] = {
      {"{dir}a/x.xml --json /dev/full",
       {"Der JSON-Bericht konnte nicht vollständig nach '/dev/full' geschrieben werden: kein Platz mehr auf dem "
        "Datenträger."}},
      {"{dir}a/x.xml --output /dev/full",
       {"  Ausgabe: 690001010 (Ausgabedatei kann nicht vollständig geschrieben werden) – Datei: /dev/full\n",
        "Das angereicherte Transferdokument konnte nicht vollständig nach '/dev/full' geschrieben werden: kein Platz",
        "Ergebnis {dir}a/x.xml: 690001010 "}},
      {"{dir}a/x.xml {dir}b/x.xml --pdf {dir}pdf",
       {"  Drucken: 0 (ohne Fehler) – PDF: {dir}pdf/x.pdf\n",
        "  Drucken: 610401003 (Druck: die PDF-Datei wurde nicht geschrieben) – PDF nicht geschrieben: {dir}pdf/x_2.pdf\n",
        "Der Ausdruck konnte nicht vollständig nach '{dir}pdf/x_2.pdf' geschrieben werden: ist ein Verzeichnis.",
        "Ergebnis {dir}b/x.xml: 610401003 "}},
      {"{dir}a/x.xml --pdf /dev/null/pdf",
       {"Das PDF-Verzeichnis '/dev/null/pdf' kann nicht angelegt werden: ein Teil des Pfades ist kein Verzeichnis.",
        "  Verarbeiten: 610501004 (die PDF-Datei für den Druck kann nicht angelegt oder beschrieben werden)\n"}},
  };
  for (const auto& c : cases) {
    // Documents and options share one string here, so the rows decide their order themselves.
    const auto result = runSubhost("--plugin " + std::string(KRV_PLUGIN) + " " + expand(c.options));
    EXPECT_EQ(result.exitCode, 2) << c.options << "\n" << result.out;
    for (const std::string& line : c.lines)
      EXPECT_TRUE(contains(result.out, expand(line))) << expand(line) << "\n" << result.out;
  }
}

// Why a step failed, under its line; outputs written whole or not at all,
// never over a document or another output of the run; each output that was
// not written is named with the reason.
TEST_F(SubhostCommandLine, FailuresSayWhyAndOutputsAreWrittenWholeOrNotAtAll) {
  const std::string sample = readWhole(dir_.path("a/x.xml"));
  std::string latin = sample;
  // The text is 11 letters plus the two UTF-8 bytes of ß, hence 13 bytes, replaced by the single
  // Latin-1 byte DF. In UTF-8 DF announces a second byte that does not follow, so the parser stops
  // there. If the street were missing from the sample, replace would throw on npos.
  latin.replace(latin.find("Leopoldstra\xC3\x9F"), 13, "Leopoldstra\xDF");  // on line 32
  dir_.file("latin.xml", latin);
  // The counterpart to latin.xml: the bytes stay valid and just the declared encoding is wrong.
  dir_.file("iso.xml", replaced(sample, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""));
  dir_.file("leer.xml", "");
  dir_.file("selbst.xml", sample);
  // The short content is a marker: read back after the rows, it shows whether the failed write
  // touched the file.
  dir_.file("alt.xml", "alt");
  // A folder with the name of the PDF that a/x.xml would get, so the print target exists but
  // cannot be written as a file.
  std::filesystem::create_directories(dir_.path("gesperrt/x.pdf"));
  std::filesystem::create_directories(dir_.path("vorher"));
  dir_.file("vorher/x.pdf", "alt");
  // Limits the files the program writes to 2 KiB (512 bytes), which fails a write with EFBIG.
  const std::string smallFiles = "trap '' XFSZ; ulimit -f 4; ";
  // One block of 512 bytes, for the log. Ignoring XFSZ is essential in both prefixes: its default
  // action ends the process, whereas an ignored signal stays ignored in the started program and
  // the write returns an error it can report.
  const std::string tinyFiles = "trap '' XFSZ; ulimit -f 1; ";
  const std::string two = "{ex}Transfer_USt2A_2022_zwei_bloecke.xml";
  // Besides the output, the rows name files that must or must not exist after the run. They share
  // one folder, so each row uses target names of its own and leaves the results for the checks
  // behind the loop.
  const struct {
    std::string options;
    int exitCode;
    std::vector<std::string> present;
    std::vector<std::string> kept;  // files there afterwards
    std::vector<std::string> gone;  // files not there afterwards
    // The default lets rows without a limit leave the field out.
    std::string shellPrefix = "";
  } cases[] = {
      {"{dir}latin.xml",
       2,
       {"  Lesen: 610301006 (Transferdokument oder Block nicht lesbar: kein wohlgeformtes XML oder falsche Struktur, "
        "oder ein Zusatz/Info beginnt mit \"#!\")\n    Fehler beim Lesen der XML-Daten: Fehler beim Einlesen der "
        "XML-Daten in Zeile 32 Spalte 40. Nachricht: \"invalid byte ",
        "Ergebnis {dir}latin.xml: 610301006 (Transferdokument oder Block nicht lesbar: kein wohlgeformtes XML oder "
        "falsche Struktur, oder ein Zusatz/Info beginnt mit \"#!\"); nicht geprüft; 0 Fehler"},
       {},
       {}},
      {"{dir}iso.xml {dir}leer.xml",
       2,
       {"\n    Fehler beim Lesen der XML-Daten: Falsches Encoding der XML-Daten: \"ISO-8859-1\". Erwartetes Encoding "
        "ist \"UTF-8\"\nErgebnis {dir}iso.xml",
        "\n    Fehler beim Lesen der XML-Daten: Fehler beim Einlesen der XML-Daten in Zeile 1 Spalte 1. Nachricht: "
        "\"invalid document structure\"\nErgebnis {dir}leer.xml"},
       {},
       {}},
      // The same file, first written before it exists.
      {"{dir}a/x.xml {dir}b/x.xml --output {rel}aus.xml",
       0,
       {"  Ausgabe: 0 (ohne Fehler) – Datei: {rel}aus.xml\n", "  Ausgabe: 0 (ohne Fehler) – Datei: {rel}aus_2.xml\n",
        "'{rel}aus.xml' wurde in diesem Lauf schon geschrieben; das angereicherte Transferdokument steht in "
        "'{rel}aus_2.xml'."},
       {"{dir}aus.xml", "{dir}aus_2.xml"},
       {}},
      {"{dir}a/x.xml --output {rel}x.json --json {dir}./x.json",
       64,
       {"olva_subhost: --output '{rel}x.json' und --json '{dir}./x.json' sind dieselbe Datei; die eine Ausgabe würde "
        "die andere überschreiben.\n"},
       {},
       {"{dir}x.json"}},
      {"{dir}selbst.xml --output {rel}selbst.xml",
       64,
       {"olva_subhost: --output '{rel}selbst.xml' ist das Transferdokument '{dir}selbst.xml' und würde es "
        "überschreiben.\n"},
       {"{dir}selbst.xml"},
       {}},
      {"{dir}a/x.xml --pdf {dir}gesperrt",
       2,
       {"  Verarbeiten: 610501004 (die PDF-Datei für den Druck kann nicht angelegt oder beschrieben werden)\n    "
        "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: {dir}gesperrt/x.pdf\n    Die PDF-Datei "
        "'{dir}gesperrt/x.pdf' kann nicht geschrieben werden: ist ein Verzeichnis.\n",
        "  Es wurde kein Ausdruck nach '{dir}gesperrt' geschrieben: die Verarbeitung endete mit 610501004.\n",
        "Ergebnis {dir}a/x.xml: 610501004 (die PDF-Datei für den Druck kann nicht angelegt oder beschrieben werden); "
        "nicht geprüft; 0 Fehler"},
       {},
       {}},
      {two + " --output {dir}o.xml --pdf {dir}zwei",
       2,
       {"  Das angereicherte Transferdokument wurde nicht nach '{dir}o.xml' geschrieben: die Verarbeitung endete mit "
        "610301110.\n",
        "  Es wurde kein Ausdruck nach '{dir}zwei' geschrieben: die Verarbeitung endete mit 610301110.\n"},
       {},
       {"{dir}o.xml", "{dir}zwei/Transfer_USt2A_2022_zwei_bloecke.pdf"}},
      // A write that fails halfway leaves the earlier file as it was.
      {"{dir}a/x.xml --output {dir}alt.xml --pdf {dir}klein",
       2,
       {"  Ausgabe: 690001010 (Ausgabedatei kann nicht vollständig geschrieben werden) – Datei: {dir}alt.xml\n",
        "Das angereicherte Transferdokument konnte nicht vollständig nach '{dir}alt.xml' geschrieben werden: Datei zu "
        "groß für das Dateisystem.",
        "  Drucken: 610401003 (Druck: die PDF-Datei wurde nicht geschrieben) – PDF nicht geschrieben: "
        "{dir}klein/x.pdf\n"},
       {"{dir}alt.xml"},
       {"{dir}klein/x.pdf"},
       smallFiles},
      // A failed print removes the empty file the write-access check made,
      // and only that one.
      {"{dir}a/x.xml {dir}b/x.xml --pdf {dir}kaputt --set 'olva.print.druckvorlage=<kaputt'",
       2,
       {"  Drucken: 610401001 (Druck: die Seitenbeschreibung ist fehlerhaft) – PDF nicht geschrieben: "
        "{dir}kaputt/x.pdf\n    "},
       {},
       {"{dir}kaputt/x.pdf", "{dir}kaputt/x_2.pdf"}},
      {"{dir}a/x.xml --pdf {dir}vorher --set 'olva.print.druckvorlage=<kaputt'",
       2,
       {"  Drucken: 610401001 (Druck: die Seitenbeschreibung ist fehlerhaft) – PDF nicht geschrieben: "
        "{dir}vorher/x.pdf\n"},
       {"{dir}vorher/x.pdf"},
       {}},
      {"{dir}a/x.xml --pdf {dir}vorschau --vorschau",
       0,
       {"  Drucken: 0 (ohne Fehler) – PDF: {dir}vorschau/x_Preview.pdf\n"},
       {"{dir}vorschau/x_Preview.pdf"},
       {"{dir}vorschau/x.pdf"}},
      // An unwritable log is an output failure like the others.
      {"{dir}a/x.xml --pdf {dir}protokoll --set host.log.datei=/dev/full --set host.log.level=0",
       2,
       {"olva_subhost: Das Protokoll konnte nicht vollständig nach '/dev/full' geschrieben werden: kein Platz mehr auf "
        "dem Datenträger."},
       {"{dir}protokoll/x.pdf"},
       {}},
      {"{dir}a/x.xml --set host.log.datei={dir}log.txt --set host.log.level=0",
       2,
       {"olva_subhost: Das Protokoll konnte nicht vollständig nach '{dir}log.txt' geschrieben werden: Datei zu groß "
        "für das Dateisystem."},
       {},
       {},
       tinyFiles},
  };
  // The same folder seen from the working directory. With it one file can be given in two
  // spellings, such as {rel}x.json and {dir}./x.json, which a comparison of the strings would take
  // for different files. The slash is added because the computed path ends without one.
  const std::string rel =
      std::filesystem::relative(dir_.path(""), std::filesystem::current_path()).string() + "/";
  // Applied to options, expected texts and file names alike, so a row can mix all three
  // placeholders.
  const auto expanded = [&](const std::string& text) { return replaced(expand(text), "{rel}", rel); };
  for (const auto& c : cases) {
    const auto result = runSubhost("--plugin " + std::string(KRV_PLUGIN) + " " + expanded(c.options), c.shellPrefix);
    const std::string context = c.options + "\n" + result.out;
    EXPECT_EQ(result.exitCode, c.exitCode) << context;
    for (const std::string& line : c.present)
      EXPECT_TRUE(contains(result.out, expanded(line))) << expanded(line) << "\n" << context;
    // Existence says nothing about the content; files that had to stay unchanged are read after
    // the loop.
    for (const std::string& file : c.kept) EXPECT_TRUE(std::filesystem::exists(expanded(file))) << file << "\n" << context;
    for (const std::string& file : c.gone) EXPECT_FALSE(std::filesystem::exists(expanded(file))) << file << "\n" << context;
    EXPECT_FALSE(contains(result.out, "Sanitizer")) << context;
  }
  // The refused and failed runs must have left the earlier contents in place. A target that was
  // truncated first and then not filled would pass the existence check above but fail here.
  EXPECT_EQ(readWhole(dir_.path("selbst.xml")), sample);
  EXPECT_EQ(readWhole(dir_.path("alt.xml")), "alt");
  EXPECT_EQ(readWhole(dir_.path("vorher/x.pdf")), "alt");
  EXPECT_TRUE(contains(readWhole(dir_.path("aus.xml")), "<TeleNummer>"));
  EXPECT_TRUE(contains(readWhole(dir_.path("aus_2.xml")), "<TeleNummer>"));
  EXPECT_EQ(readWhole(dir_.path("vorschau/x_Preview.pdf")).rfind("%PDF-", 0), 0u);
  // The report carries the reasons and the files a print did not write.
  const auto reported = runSubhost("--plugin " + std::string(KRV_PLUGIN) + " " + dir_.path("latin.xml") + " " +
                                   dir_.path("a/x.xml") + " --pdf " + dir_.path("bericht") +
                                   " --set 'olva.print.druckvorlage=<kaputt' --json " + dir_.path("bericht.json"));
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(readWhole(dir_.path("bericht.json")));
  const nlohmann::ordered_json& lesen = report.at("dokumente")[0].at("lesen");
  // Fatal, because indexing a constant JSON array beyond its end is undefined.
  ASSERT_EQ(lesen.at("gruende").size(), 1u) << reported.out;
  EXPECT_TRUE(contains(lesen.at("gruende")[0], "in Zeile 32 Spalte 40. ")) << lesen;
  // The first document cannot be read, so the print failure is looked up at index 1. It also shows
  // that the run went on after the unreadable document.
  const nlohmann::ordered_json& drucken = report.at("dokumente")[1].at("drucken");
  EXPECT_EQ(drucken.at("code"), 610401001);
  EXPECT_FALSE(drucken.at("gruende").empty()) << drucken;
  // A failed print moves its file from one list to the other: nothing under dateien, the intended
  // name under nichtGeschrieben.
  EXPECT_EQ(drucken.at("dateien"), nlohmann::ordered_json::array());
  EXPECT_EQ(drucken.at("nichtGeschrieben"), nlohmann::ordered_json::array({dir_.path("bericht/x.pdf")}));
  expectReportShape(report, {dir_.path("latin.xml"), dir_.path("a/x.xml")});
  // No temporary file is left behind.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path("")))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// Status 64 separates a refused command line from 2, where processing began and something failed.
TEST_F(SubhostCommandLine, BadSettingsAreRefusedBeforeAnyDocument) {
  // Some messages are given in full, others just up to the part that names the setting, its value
  // and the option it came from. Thus --trace 9 is reported as krv.trace.level=9 with (--trace) as
  // its source.
  const struct {
    std::string options;
    std::string message;
  } cases[] = {
      {"--settings {dir}a", "Die Einstellungsdatei '{dir}a' ist ein Verzeichnis, keine Datei."},
      {"--settings {dir}fehlt.conf", "Die Einstellungsdatei '{dir}fehlt.conf' gibt es nicht."},
      {"--set host.log.level=99",
       "Die Einstellung host.log.level=99 (--set) ist ungültig: erwartet wird eine ganze Zahl von 0 bis 4."},
      {"--set krv.trace.level=abc", "Die Einstellung krv.trace.level=abc (--set) ist ungültig"},
      {"--trace 9", "Die Einstellung krv.trace.level=9 (--trace) ist ungültig"},
      {"--set host.transfer.maxgroesse=viel", "Die Einstellung host.transfer.maxgroesse=viel (--set) ist ungültig"},
      {"--set host.finanzaemter={dir}a", "Die Finanzamtsliste '{dir}a' ist ein Verzeichnis"},
      {"--set host.log.datei={dir}a", "Die Protokolldatei '{dir}a' kann nicht geöffnet werden"},
      {"--betriebsmodus server", "--betriebsmodus erwartet client oder unbekannt, nicht 'server'"},
  };
  // A good document is added to every command, so a refusal can come from the setting alone and
  // not from a missing or faulty document.
  for (const auto& c : cases) {
    const auto result = runSubhost("--plugin " + std::string(KRV_PLUGIN) + " " + expand(c.options) + " " +
                                   example("Transfer_USt2A_2022_vollstaendig.xml"));
    EXPECT_EQ(result.exitCode, 64) << c.options << "\n" << result.out;
    EXPECT_TRUE(contains(result.out, expand(c.message))) << expand(c.message) << "\n" << result.out;
    // The blank after the word matches the heading printed for a document, which shows that no
    // document was started.
    EXPECT_FALSE(contains(result.out, "Transferdokument ")) << result.out;
  }
}

}  // namespace
