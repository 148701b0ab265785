/*
 * Checks how a run picks and writes its output files without losing data. RunOutputs remembers the
 * files already claimed or protected and gives a numbered name to a later claim on the same file.
 * outputConflict() compares the outputs named by options with the documents and with each other.
 * writeWholeFile() replaces a file entirely or returns the reason it could not, and
 * whyNotWritable() gives such a reason without touching the file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "host/cli/OutputFiles.h"
#include "tests/fixtures/TempDir.h"

namespace olva::subhost {
namespace {

TEST(OutputFiles, AFileOfTheRunIsNeverClaimedTwice) {
  TempDir dir;
  RunOutputs outputs;
  EXPECT_EQ(outputs.claim(dir.path("x.pdf")), dir.path("x.pdf"));
  // The same file however it is written.
  EXPECT_EQ(outputs.claim(dir.path("./x.pdf")), dir.path("./x_2.pdf"));
  // The number 2 is already taken through the other spelling, so the search goes on to 3. The
  // returned name keeps the spelling of its own request.
  EXPECT_EQ(outputs.claim(dir.path("x.pdf")), dir.path("x_3.pdf"));
  // x_2.pdf was handed out above, so asking for it by name counts as a second claim and the suffix
  // is added to the full stem.
  EXPECT_EQ(outputs.claim(dir.path("x_2.pdf")), dir.path("x_2_2.pdf"));
  EXPECT_EQ(outputs.claim(dir.path("y")), dir.path("y"));
  EXPECT_EQ(outputs.claim(dir.path("y")), dir.path("y_2"));
  // Writing to a device again overwrites nothing.
  EXPECT_EQ(outputs.claim("/dev/null"), "/dev/null");
  EXPECT_EQ(outputs.claim("/dev/null"), "/dev/null");
}

TEST(OutputFiles, WritesCompletelyOrSaysWhyNot) {
  TempDir dir;
  EXPECT_EQ(writeWholeFile(dir.path("a.txt"), "neu"), std::nullopt);
  EXPECT_EQ(writeWholeFile(dir.path("a.txt"), "kurz"), std::nullopt);
  EXPECT_EQ(readWhole(dir.path("a.txt")), "kurz");
  EXPECT_EQ(writeWholeFile("/dev/full", "x"), "kein Platz mehr auf dem Datenträger");
  EXPECT_EQ(writeWholeFile(dir.path(""), "x"), "ist ein Verzeichnis");
  // The missing parent directory is reported, not created.
  EXPECT_EQ(writeWholeFile(dir.path("fehlt/a.txt"), "x"), "nicht vorhanden");
}

TEST(OutputFiles, APathIsTheSameFileBeforeAndAfterItIsWritten) {
  TempDir dir;
  // A relative spelling must be recognised both while the file does not exist and after it does,
  // and must match the absolute one claimed last.
  const std::string relative =
      std::filesystem::relative(dir.path("aus.xml"), std::filesystem::current_path()).string();
  RunOutputs outputs;
  EXPECT_EQ(outputs.claim(relative), relative);
  ASSERT_EQ(writeWholeFile(relative, "1"), std::nullopt);
  EXPECT_EQ(outputs.claim(relative), std::filesystem::path(relative).replace_filename("aus_2.xml").string());
  EXPECT_EQ(outputs.claim(dir.path("aus.xml")), dir.path("aus_3.xml"));
}

TEST(OutputFiles, NoOutputGoesOverADocumentOrAnotherOutput) {
  TempDir dir;
  const std::string document = dir.file("d.xml", "<x/>");
  RunOutputs outputs;
  // Protecting reserves the name without handing it out, so even the first claim on it gets the
  // suffix _2.
  outputs.protect(document);
  EXPECT_EQ(outputs.claim(dir.path("./d.xml")), dir.path("./d_2.xml"));

  const struct {
    std::vector<NamedOutput> outputs;
    std::optional<std::string> conflict;
  } cases[] = {
      {{{"--output", dir.path("a.xml")}, {"--json", dir.path("a.json")}}, std::nullopt},
      {{{"--output", dir.path("x/../d.xml")}}, "--output '" + dir.path("x/../d.xml") + "' ist das Transferdokument '" +
                                                   document + "' und würde es überschreiben."},
      {{{"--output", dir.path("a.json")}, {"--json", dir.path("./a.json")}},
       "--output '" + dir.path("a.json") + "' und --json '" + dir.path("./a.json") +
           "' sind dieselbe Datei; die eine Ausgabe würde die andere überschreiben."},
      // Devices, standard output and no output at all conflict with nothing.
      {{{"--output", "/dev/null"}, {"--json", "/dev/null"}}, std::nullopt},
      {{{"--output", "-"}, {"--json", "-"}}, std::nullopt},
      {{{"--output", ""}, {"--json", ""}}, std::nullopt},
  };
  // "-" is also listed among the documents, yet an output to "-" must not be taken for overwriting
  // it.
  for (const auto& c : cases) EXPECT_EQ(outputConflict(c.outputs, {document, "-"}), c.conflict);
}

// A write that fails halfway (here at the file size limit) leaves neither a
// part nor a temporary file, and the earlier file as it was.
TEST(OutputFiles, AFailedWriteLeavesTheEarlierFileUntouched) {
  TempDir dir;
  const std::string path = dir.file("a.txt", "alt");
  ::chmod(path.c_str(), 0640);
  // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with an error that can be reported.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit{};
  ::getrlimit(RLIMIT_FSIZE, &oldLimit);
  rlimit limit = oldLimit;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The 200000 bytes
  // below run into it halfway.
  limit.rlim_cur = 100000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto tooLarge = writeWholeFile(path, std::string(200000, 'x'));
  const auto large = writeWholeFile(dir.path("neu.txt"), std::string(200000, 'x'));
  // Small enough for the limit still in force, so a failed write must not prevent a later one to
  // the same path.
  const auto fits = writeWholeFile(path, "neu");
  ::setrlimit(RLIMIT_FSIZE, &oldLimit);
  std::signal(SIGXFSZ, oldHandler);

  // The results are checked only now because the limit held for every file of the process,
  // including any the test framework writes.
  EXPECT_EQ(tooLarge, "Datei zu groß für das Dateisystem");
  EXPECT_EQ(large, "Datei zu groß für das Dateisystem");
  EXPECT_EQ(fits, std::nullopt);
  EXPECT_EQ(readWhole(path), "neu");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the replaced file's permissions
  // Lists the whole directory, so a leftover temporary file or a partial neu.txt would appear
  // beside a.txt.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
}

// The temporary file's name fits where the file's own does.
TEST(OutputFiles, ANameAtTheLengthLimitIsWrittenToo) {
  TempDir dir;
  // 255 bytes is the usual limit for a file name on Linux, so a temporary name formed by appending
  // to this one would be too long.
  const std::string path = dir.path(std::string(255, 'n'));
  EXPECT_EQ(writeWholeFile(path, "x"), std::nullopt);
  EXPECT_EQ(readWhole(path), "x");
}

TEST(OutputFiles, SaysWhyAFileCannotBeWrittenWithoutChangingIt) {
  TempDir dir;
  std::filesystem::create_directories(dir.path("ordner"));
  const std::string existing = dir.file("da.pdf", "alt");
  EXPECT_EQ(whyNotWritable(dir.path("ordner")), "ist ein Verzeichnis");
  EXPECT_EQ(whyNotWritable(dir.path("fehlt/x.pdf")), "nicht vorhanden");
  EXPECT_EQ(whyNotWritable(existing), std::nullopt);
  EXPECT_EQ(whyNotWritable(dir.path("neu.pdf")), std::nullopt);
  // The questions above must leave no trace: the existing file keeps its content, and the new one
  // is not created by being asked about.
  EXPECT_EQ(readWhole(existing), "alt");
  EXPECT_FALSE(std::filesystem::exists(dir.path("neu.pdf")));
}

}  // namespace
}  // namespace olva::subhost
