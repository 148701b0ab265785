/*
 * Runs the file system functions against real files, the working directory, the environment and
 * the modules loaded in the test process. TempTree builds a small tree for each of its tests, and
 * ScopedEnvironment changes one variable and puts it back. A path where nothing exists is an
 * ordinary answer, while other system errors and text that cannot be converted raise OlvaException
 * with a code and a message. Some cases depend on how the program is named and linked.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "util/OlvaException.h"
#include "util/file/FilePath.h"
#include "util/file/FileSystem.h"

using olva::exception::OlvaException;
using olva::util::file::FilePath;
namespace fs = std::filesystem;
namespace file = olva::util::file;

namespace {

// A fresh directory tree below the system's temporary directory, removed afterwards.
class TempTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "filesystem-test-XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
        // directory name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directory(root_ / "dir");
        std::ofstream(root_ / "file.txt") << "x";
        // The two links point at each other, so resolving either fails with ELOOP. A link's target
        // need not exist when the link is made.
        fs::create_symlink("loop-b", root_ / "loop-a");
        fs::create_symlink("loop-a", root_ / "loop-b");
    }
    void TearDown() override { fs::remove_all(root_); }

    FilePath at(const std::string& name) const { return FilePath((root_ / name).string()); }

    fs::path root_;
};

// Sets an environment variable for one scope and restores the old value.
class ScopedEnvironment {
public:
    // A null value removes the variable. Only the pointer to the name is kept, so the name has to
    // outlive the object, as the literals used here do.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old text is copied because setenv may invalidate what getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means that the variable was not set before, which differs from holding an
    // empty text.
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(TempTree, FileTypes) {
    const struct {
        std::string name;
        int type;
    } cases[] = {
        {"dir", file::FILE_TYPE_DIRECTORY},
        {"dir/", file::FILE_TYPE_DIRECTORY},
        {"file.txt", file::FILE_TYPE_FILE},
        {"missing", file::FILE_TYPE_NONE},
        {"missing/deeper", file::FILE_TYPE_NONE},
        {"file.txt/below", file::FILE_TYPE_NONE},  // not a directory
        {std::string(300, 'n'), file::FILE_TYPE_NONE},  // name too long
    };
    // A missing directory, a file used as a directory and a name of 300 characters all mean that
    // nothing is there, so they give FILE_TYPE_NONE instead of an exception.
    for (const auto& c : cases) {
        EXPECT_EQ(file::getFileType(at(c.name)), c.type) << c.name.substr(0, 40);
        EXPECT_EQ(file::exists(at(c.name)), c.type != file::FILE_TYPE_NONE);
    }
    EXPECT_EQ(file::getFileType(FilePath()), file::FILE_TYPE_NONE);
    // A NUL byte would name a different file to the system.
    EXPECT_EQ(file::getFileType(FilePath(at("file.txt").text() + std::string(1, '\0') + "x")),
              file::FILE_TYPE_NONE);
    // Backslashes given on input are separators.
    EXPECT_EQ(file::getFileType(FilePath(root_.string() + "\\file.txt")), file::FILE_TYPE_FILE);
}

// Devices and pipes count as files, but only a regular file is one to read.
TEST_F(TempTree, RegularFiles) {
    // The pipe is created but not opened, since opening one for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        bool regular;
    } cases[] = {
        {at("file.txt").text(), true}, {at("dir").text(), false},    {at("missing").text(), false},
        {at("pipe").text(), false},    {"/dev/zero", false},         {"", false},
        {at("file.txt").text() + std::string(1, '\0'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(file::isRegularFile(FilePath(c.path)), c.regular) << c.path;
    EXPECT_EQ(file::getFileType(at("pipe")), file::FILE_TYPE_FILE);
}

TEST_F(TempTree, OtherStatErrorsRaiseWithTheSystemCode) {
    const FilePath loop = at("loop-a");
    // ELOOP does not say that the file is absent, so it has to surface as an exception. FAIL
    // reports the case where none comes.
    try {
        file::getFileType(loop);
        FAIL() << "no exception";
    } catch (const OlvaException& e) {
        EXPECT_EQ(e.getCode(), 610001053);
        EXPECT_EQ(e.getMessage(), "Die Dateiattribute von " + loop.text() +
                                      " konnten nicht gelesen werden, Systemfehlercode " + std::to_string(ELOOP));
    }
}

TEST(FileSystem, CanonicalPathResolvesDotsWithoutExistenceTest) {
    const std::string cwd = fs::current_path().string();
    // Dots are resolved on the text alone, so in a later case no-such/.. disappears without that
    // directory having to exist.
    EXPECT_EQ(file::canonicalPath(FilePath("/a/b/../c/./d")).text(), "/a/c/d");
    EXPECT_EQ(file::canonicalPath(FilePath("/../x")).text(), "/x");
    EXPECT_EQ(file::canonicalPath(FilePath("/tmp/x/..")).text(), "/tmp");
    EXPECT_EQ(file::canonicalPath(FilePath("/tmp/.")).text(), "/tmp");
    // A trailing slash survives, but the slash before a final . or .. is dropped along with it,
    // except at the root.
    EXPECT_EQ(file::canonicalPath(FilePath("/tmp/")).text(), "/tmp/");
    EXPECT_EQ(file::canonicalPath(FilePath("/..")).text(), "/");
    EXPECT_EQ(file::canonicalPath(FilePath("/")).text(), "/");
    EXPECT_EQ(file::canonicalPath(FilePath(".")).text(), cwd);
    EXPECT_EQ(file::canonicalPath(FilePath("no-such/../y/z")).text(), cwd + "/y/z");
    EXPECT_EQ(file::canonicalPath(FilePath()).text(), cwd);
    try {
        // The length 3 keeps the NUL and the b; without it the string would end after the a.
        file::canonicalPath(FilePath(std::string("a\0b", 3)));
        FAIL() << "no exception";
    } catch (const OlvaException& e) {
        EXPECT_EQ(e.getCode(), 610001053);
        EXPECT_EQ(e.getMessage(), "Der Dateipfad von \"" + std::string("a\0b", 3) + "\" konnte nicht kanonisiert werden");
    }
}

TEST(FileSystem, ProcessDirectories) {
    EXPECT_EQ(file::currentDirectory().text(), fs::current_path().string());
    EXPECT_EQ(FilePath(FilePath::CURRENT_DIRECTORY), file::currentDirectory());
    EXPECT_TRUE(FilePath(7).empty());
    {
        ScopedEnvironment tmp("TMPDIR", "/var/tmp");
        // The slash is added only where TMPDIR lacks it, so the next block expects the same text.
        EXPECT_EQ(file::userTempDirectory().text(), "/var/tmp/");
        EXPECT_EQ(FilePath(FilePath::TEMP_DIRECTORY).text(), "/var/tmp/");
    }
    {
        ScopedEnvironment tmp("TMPDIR", "/var/tmp/");
        EXPECT_EQ(file::userTempDirectory().text(), "/var/tmp/");
    }
    // The cast gives both elements one type, without which the list type could not be deduced. An
    // unset and an empty variable both fall back to /tmp/.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnvironment tmp("TMPDIR", unset);
        EXPECT_EQ(file::userTempDirectory().text(), "/tmp/");
    }
}

TEST(FileSystem, ExecutableAndModulePaths) {
    const FilePath executable = file::executablePath();
    EXPECT_TRUE(file::isAbsolutePath(executable.text()));
    // This is the name of the test binary, so renaming the binary breaks the expectation.
    EXPECT_EQ(executable.fileName(), "test_util");
    EXPECT_EQ(file::getFileType(executable), file::FILE_TYPE_FILE);

    // The utility library is linked into the test program.
    EXPECT_EQ(file::modulePath(), executable);
    EXPECT_EQ(file::moduleDirectory(), executable.parentPath());

    // The address of a zlib function stands for a place in another module, which requires zlib to
    // be linked as a shared library.
    const void* inSharedLibrary = reinterpret_cast<const void*>(&::zlibVersion);
    const FilePath library = file::modulePath(inSharedLibrary);
    EXPECT_TRUE(file::isAbsolutePath(library.text()));
    EXPECT_NE(library.text().find("libz.so"), std::string::npos) << library;
    EXPECT_EQ(file::getFileType(library), file::FILE_TYPE_FILE);
    EXPECT_EQ(file::moduleDirectory(inSharedLibrary), library.parentPath());

    // Address 16 belongs to no loaded module, and the answer is an empty path rather than an
    // exception.
    EXPECT_TRUE(file::modulePath(reinterpret_cast<const void*>(16)).empty());
}

TEST(FileSystem, PathKinds) {
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"/etc", file::PATH_KIND_ROOTED}, {"\\etc", file::PATH_KIND_ROOTED}, {"/", file::PATH_KIND_ROOTED},
        {"etc", file::PATH_KIND_OTHER},   {"C:/x", file::PATH_KIND_OTHER},   {"", file::PATH_KIND_OTHER},
    };
    // A leading slash or backslash decides, so C:/x is not absolute here. The text is passed raw,
    // before FilePath could convert it.
    for (const auto& c : cases) {
        EXPECT_EQ(file::pathKind(c.path), c.kind) << c.path;
        EXPECT_EQ(file::isAbsolutePath(c.path), c.kind == file::PATH_KIND_ROOTED) << c.path;
    }
}

TEST(FilePathEncoding, ToUtf16TakesTheCanonicalForm) {
    // x/.. is removed before the conversion. U+1F600 takes four bytes in UTF-8 and becomes a
    // surrogate pair in UTF-16.
    EXPECT_EQ(FilePath("/tmp/x/../\xC3\xA4\xF0\x9F\x98\x80").toUtf16(), u"/tmp/\u00E4\U0001F600");
    const std::u16string relative = FilePath("r").toUtf16();
    EXPECT_EQ(FilePath::fromUtf16(relative.c_str()), fs::current_path().string() + "/r");
    try {
        // The byte 0xFF occurs nowhere in valid UTF-8, and the message repeats it unchanged.
        FilePath("/tmp/\xFF").toUtf16();
        FAIL() << "no exception";
    } catch (const OlvaException& e) {
        EXPECT_EQ(e.getCode(), 610001001);
        EXPECT_EQ(e.getMessage(), "Fehler bei der Pfadkonvertierung von /tmp/\xFF nach UTF-16, Systemfehlercode " +
                                      std::to_string(EILSEQ));
    }
}

TEST(FilePathEncoding, FromUtf16) {
    EXPECT_EQ(FilePath::fromUtf16(nullptr), "");
    EXPECT_EQ(FilePath::fromUtf16(u""), "");
    EXPECT_EQ(FilePath::fromUtf16(u"/a/\u00E4\u20AC\U0001F600"), "/a/\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    // A high surrogate at the end, one before an ordinary character, a lone low one, and a pair in
    // the wrong order.
    for (const char16_t* unpaired : {u"a\xD800", u"\xD800x", u"\xDC00", u"\xDC00\xD800"}) {
        try {
            FilePath::fromUtf16(unpaired);
            // ADD_FAILURE lets the loop go on with the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no exception";
        } catch (const OlvaException& e) {
            EXPECT_EQ(e.getCode(), 610001014);
            EXPECT_EQ(e.getMessage(), "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht vorhanden sind");
        }
    }
}
