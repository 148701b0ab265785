/*
 * Hands refused documents to XmlResultSet::read and checks that the failure is recorded in the
 * returned set. The documents are built in memory, mostly read through readAll, and then judged by
 * error code, message text and recorded matches. One document nested exactly to the limit is the
 * accepted counterpart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "util/xml/XmlResultSet.h"

using namespace olva::util::xml;

namespace {

const char* const DOCTYPE_REFUSED = "Nachricht: \"Eine DOCTYPE-Deklaration ist in den XML-Daten nicht zulaessig\"";

// The spans in the returned set point into doc's buffer, so the caller has to keep doc alive while
// it looks at matches.
XmlResultSet readAll(const std::string& doc, const std::string& path = "//") {
  return XmlResultSet::read(doc.data(), static_cast<std::int32_t>(doc.size()), XmlQuery::rootWith(path));
}

bool anyMatchContains(const XmlResultSet& set, const std::string& needle) {
  // Row 0 is the single row that rootWith(path) creates. Spans carry a length, hence the explicit
  // size when the string is built.
  for (const XmlTextSpan& span : set.getRawTexts(std::size_t{0})) {
    if (std::string(span.text, static_cast<std::size_t>(span.length)).find(needle) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(XmlHostileInput, DoctypeIsRefusedBeforeAnythingIsResolved) {
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / "olva_xml_secret.txt";
  {
    // The file has to exist with known content, so that a resolved entity would show up in a
    // match. The inner block closes the stream, which flushes the text before the first read.
    std::ofstream out(secret);
    out << "TOP-SECRET";
  }
  const std::string uri = "file://" + secret.string();
  // In the entity chain a holds 10 characters, b 100, c 1000 and d 10000, so expanding &d;&d;
  // would give 20000.
  const std::string documents[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + uri + "\">]><r>&x;</r>",
      "<!DOCTYPE r SYSTEM \"" + uri + "\"><r/>",
      "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\"><r/>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + uri + "\"> %p;]><r/>",
      "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><r>&d;&d;</r>",
      "<?xml version='1.0'?>\n<!DOCTYPE r><r/>",
  };
  for (const std::string& doc : documents) {
    const XmlResultSet set = readAll(doc, "r");
    EXPECT_EQ(set.getErrorCode(), 3) << doc << ": " << set.getErrorMessage();
    EXPECT_NE(set.getErrorMessage().find(DOCTYPE_REFUSED), std::string::npos) << set.getErrorMessage();
    EXPECT_FALSE(anyMatchContains(set, "TOP-SECRET"));
    EXPECT_FALSE(set.hasMatch(std::size_t{0}));
  }
  // Searching backwards from position 0 makes this a prefix test, which leaves the column open.
  // Document 5 has its DOCTYPE on the second line.
  EXPECT_EQ(readAll(documents[5], "r").getErrorMessage().rfind("Fehler beim Einlesen der XML-Daten in Zeile 2 Spalte ", 0), 0u);
  std::filesystem::remove(secret);
}

TEST(XmlHostileInput, DeepNestingIsRefused) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  const XmlResultSet set = readAll(deep, "a");
  EXPECT_EQ(set.getErrorCode(), 3);
  EXPECT_NE(set.getErrorMessage().find("Nachricht: \"Die Elemente der XML-Daten sind tiefer als 256 Ebenen verschachtelt\""),
            std::string::npos)
      << set.getErrorMessage();

  // Exactly the limit is accepted.
  std::string deepest;
  for (std::size_t i = 0; i < XmlResultSet::MAX_DEPTH; ++i) deepest += "<a>";
  deepest += "x";
  for (std::size_t i = 0; i < XmlResultSet::MAX_DEPTH; ++i) deepest += "</a>";
  const XmlResultSet ok = readAll(deepest, "//a");
  EXPECT_FALSE(ok.hasError()) << ok.getErrorMessage();
  // "//a" matches on each level, so the count equals the nesting depth.
  EXPECT_EQ(ok.getMatchCount(std::size_t{0}), XmlResultSet::MAX_DEPTH);
}

TEST(XmlHostileInput, BrokenTagsNeverReadPastTheTag) {
  // The parser refuses these; no attribute span may reach beyond the buffer or the tag.
  const std::string documents[] = {"<r a=\"1>", "<r a='1\" b='2'/>", "<r a=", "<r a='1'", "<r\n", "<"};
  for (const std::string& doc : documents) {
    const std::string copy = doc;  // exact-size buffer so that ASan sees any overread
    const XmlResultSet set = XmlResultSet::read(copy.data(), static_cast<std::int32_t>(copy.size()), XmlQuery::rootWith("r/@a"));
    EXPECT_TRUE(set.hasError()) << doc;
  }
}
