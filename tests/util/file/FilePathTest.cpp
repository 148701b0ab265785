/*
 * Exercises FilePath as text with / as its separator, without needing an existing file. Nearly all
 * ways in convert backslashes, and joining and splitting then look only at slashes and dots, so a
 * drive letter plays no special part. The functions that return one part of a path must agree with
 * splitParts on where it divides.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "util/file/FilePath.h"

using olva::util::file::FilePath;

TEST(FilePath, InputBackslashesBecomeSeparators) {
    const FilePath fromText(std::string("C:\\data\\file.xml"));
    EXPECT_EQ(fromText, "C:/data/file.xml");
    EXPECT_NE(fromText, "C:/DATA/file.xml");
    EXPECT_EQ(FilePath("a\\b"), std::string("a/b"));

    FilePath set;
    set.setText("x\\y");
    EXPECT_EQ(set.text(), "x/y");
    set = "p\\q";
    EXPECT_EQ(set.text(), "p/q");
    set = std::string("r\\s");
    EXPECT_EQ(set.text(), "r/s");

    // The typed pointer selects the character pointer overloads. Null counts as empty text, both
    // in construction and in comparison.
    const char* const nullText = nullptr;
    const FilePath fromNull(nullText);
    EXPECT_TRUE(fromNull.empty());
    EXPECT_EQ(fromNull, nullText);

    std::ostringstream out;
    out << FilePath("a\\b");
    EXPECT_EQ(out.str(), "a/b");
}

TEST(FilePath, Concatenation) {
    FilePath path("a");
    path += FilePath("b");
    path += "\\c";
    path += std::string("\\d");
    // Unlike + with a character, += converts the backslash. These operators insert no separator,
    // so a and b have run together as ab.
    path += '\\';
    EXPECT_EQ(path.text(), "ab/c/d/");
    // The character form of + keeps the character as it is.
    EXPECT_EQ((FilePath("a") + '\\').text(), "a\\");
    EXPECT_EQ((FilePath("a") + "b\\c").text(), "ab/c");
    EXPECT_EQ((FilePath("a") + std::string("\\c")).text(), "a/c");
    EXPECT_EQ((FilePath("a") + FilePath("c")).text(), "ac");
}

TEST(FilePath, AppendPutsOneSeparatorBetweenNonEmptySides) {
    const struct {
        const char* base;
        const char* operand;
        const char* joined;
    } cases[] = {
        {"a", "b", "a/b"},   {"a/", "b", "a/b"}, {"a/", "/b", "a//b"}, {"a", "/b", "a/b"},
        {"a", "\\b", "a/b"}, {"", "b", "b"},     {"a", "", "a"},       {"/", "etc", "/etc"},
        {"", "", ""},
    };
    // A slash is added only if both sides have text and neither has one at the joint. Existing
    // slashes are kept, so a/ and /b give a//b. The operand types and /= must give the same
    // result.
    for (const auto& c : cases) {
        EXPECT_EQ((FilePath(c.base) / c.operand).text(), c.joined) << c.base << " + " << c.operand;
        EXPECT_EQ((FilePath(c.base) / std::string(c.operand)).text(), c.joined);
        EXPECT_EQ((FilePath(c.base) / FilePath(c.operand)).text(), c.joined);
        FilePath appended(c.base);
        appended /= c.operand;
        EXPECT_EQ(appended.text(), c.joined);
    }
}

TEST(FilePath, SplitParts) {
    const struct {
        const char* path;
        const char* parent;
        const char* stem;
        const char* extension;
    } cases[] = {
        {"/data/file.tar.gz", "/data", "file.tar", ".gz"},
        {"file", "", "file", ""},
        {"/.profile", "/", "", ".profile"},
        {"/dir/..", "/dir", "..", ""},
        {"dir/.", "dir", ".", ""},
        {"/dir/", "/dir", ".", ""},
        {"dir/sub/", "dir/sub", ".", ""},
        {"/", "/", "", ""},
        {"/x", "/", "x", ""},
        {"file.", "", "file", "."},
        {"a.b/c", "a.b", "c", ""},
        {"C:/x.txt", "C:", "x", ".txt"},  // ':' is an ordinary character
        {"c:d.e", "", "c:d", ".e"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // The old values reveal a part that is left unwritten when it should become empty.
        std::string parent = "old", stem = "old", extension = "old";
        const FilePath path(c.path);
        // The last slash ends the parent, and the last dot of the name begins the extension. The
        // names . and .. are stems as a whole. A trailing slash gives the stem . so /dir/ has the
        // parent /dir.
        path.splitParts(parent, stem, extension);
        EXPECT_EQ(parent, c.parent) << c.path;
        EXPECT_EQ(stem, c.stem) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
        EXPECT_EQ(path.stem(), c.stem) << c.path;
        EXPECT_EQ(path.extension(), c.extension) << c.path;
        EXPECT_EQ(path.fileName(), std::string(c.stem) + c.extension) << c.path;
    }
}

TEST(FilePath, ParentPathKeepsTheRoot) {
    const struct {
        const char* path;
        const char* parent;
    } cases[] = {
        {"/dir/file.txt", "/dir"}, {"/file", "/"}, {"/dir/", "/dir"}, {"file", ""}, {"/", "/"},
        {"a/b/c", "a/b"},          {"C:/x", "C:"}, {"a:b", ""},       {"", ""},
    };
    // The slash goes away with the last name unless it is the root: a/b/c gives a/b, but /file
    // gives /. Without a slash the parent is empty.
    for (const auto& c : cases) EXPECT_EQ(FilePath(c.path).parentPath().text(), c.parent) << c.path;
}

TEST(FilePath, ReplaceExtension) {
    const struct {
        const char* path;
        const char* extension;
        const char* result;
    } cases[] = {
        {"a/b.xml", "pdf", "a/b.pdf"}, {"a/b.xml", ".pdf", "a/b.pdf"}, {"a.b/c", "pdf", "a.b/c.pdf"},
        {"a/b.xml", "", "a/b"},        {"a/b", "", "a/b"},             {"a/b.tar.gz", "zip", "a/b.tar.zip"},
    };
    // Only the last extension changes, and an empty argument removes it. The dot in a.b/c belongs
    // to the directory, so c gains .pdf instead of losing anything.
    for (const auto& c : cases) {
        FilePath path(c.path);
        path.replaceExtension(c.extension);
        EXPECT_EQ(path.text(), c.result) << c.path << " with " << c.extension;
    }
}

TEST(FilePath, AssignCopiesAndSurvivesSelfAssignment) {
    FilePath path("a/b");
    path.assign(FilePath("c\\d"));
    EXPECT_EQ(path.text(), "c/d");
    // Source and target are one object here, so clearing the target before copying would lose the
    // text.
    path.assign(path);
    EXPECT_EQ(path.text(), "c/d");
}
