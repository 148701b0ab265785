/*
 * Checks XmlPath as a parsed text, as an editable stack of steps and as a pattern. Matching
 * compares a query with the path of a current node and gives 2 when the whole path is covered, 1
 * when the query covers just its beginning, and 0 otherwise.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <string>

#include "util/xml/XmlPath.h"

using olva::util::xml::XmlPath;
using olva::util::xml::XmlPathStep;

TEST(XmlPathParsing, TextsAndTheirWrittenForm) {
  struct Case {
    const char *text, *written;
  };
  // A descendant step is written as "//" and the next step brings its own slash, hence "/a///b".
  // Text after a closing bracket is dropped, while an unclosed bracket stays part of the name.
  const Case cases[] = {
      {"/", ""},           {"", ""},                  {"a", "/a"},           {"/a", "/a"},
      {"a/", "/a"},        {"a//b", "/a///b"},        {"x[2]y", "/x[2]"},     {"x[2", "/x[2"},
      {"@id[1]", "/@id[1]"}, {"a[+3]/@v", "/a[3]/@v"}, {"//b", "///b"},         {"a/*/..", "/a/*/.."},
      {"p:a", "/p:a"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlPath(c.text).toString(), c.written) << c.text;

  const XmlPath path("a//@b");
  ASSERT_EQ(path.steps().size(), 3u);
  EXPECT_EQ(path.steps()[1].kind, XmlPathStep::DESCENDANT);
  EXPECT_EQ(path.steps()[2].kind, XmlPathStep::ATTRIBUTE);
  EXPECT_EQ(path.steps()[2].name, "b");
  EXPECT_TRUE(XmlPath("/").isEmpty());
}

TEST(XmlPathParsing, PositionMustBeAWholeNumber) {
  // Blanks are not skipped, and the last number does not fit into 32 bits.
  for (const char* bad : {"x[y]", "x[]", "a/x[1a]/b", "x[ 1]", "x[99999999999]"}) {
    EXPECT_THROW(XmlPath{bad}, boost::bad_lexical_cast) << bad;
  }
}

TEST(XmlPathEditing, ConcatPushPop) {
  XmlPath path = XmlPath("a").concat(XmlPath("/b[2]"));
  EXPECT_EQ(path.toString(), "/a/b[2]");
  // Position -1 means none was given, so no brackets are written.
  path.push("c", -1, XmlPathStep::ATTRIBUTE);
  EXPECT_EQ(path.toString(), "/a/b[2]/@c");
  path.pop();
  path.pop();
  path.pop();
  EXPECT_TRUE(path.isEmpty());
  path.pop();  // popping the empty path is harmless
  EXPECT_TRUE(path.isEmpty());
}

TEST(XmlPathMatching, AgainstCurrentPaths) {
  // The current path is /a[1]/b[3]. A query step without a position accepts any, so "a/b" gives 2,
  // whereas "a/b[2]" asks for another b and gives 0.
  XmlPath current;
  current.push("a", 1, XmlPathStep::ELEMENT);
  current.push("b", 3, XmlPathStep::ELEMENT);
  XmlPath attribute = current;
  attribute.push("b", -1, XmlPathStep::ATTRIBUTE);
  struct Case {
    const char* query;
    const XmlPath* against;
    int result;
  };
  const Case cases[] = {
      {"a/b", &current, 2},    {"a/b[2]", &current, 0}, {"a", &current, 1},      {"//b", &current, 2},
      {"a/b[3]", &current, 2}, {"a[1]/b", &current, 2}, {"a/b/c", &current, 0},  {"a//", &current, 2},
      {"//", &current, 2},     {"b", &current, 0},      {"a/@b", &current, 0},   {"a/b/@b", &attribute, 2},
      {"a/b/b", &attribute, 0}, {"//@b", &attribute, 2}, {"/", &current, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlPath(c.query).match(*c.against), c.result) << c.query;

  XmlPath justA;
  justA.push("a", 1, XmlPathStep::ELEMENT);
  EXPECT_EQ(XmlPath("a//").match(justA), 0);  // a trailing descendant step needs one more step
  EXPECT_TRUE(XmlPath("a").matchesExactly(justA));
  // Nothing is left over when both are empty, so this is a full match; against /a[1]/b[3] the same
  // query gives 1.
  EXPECT_EQ(XmlPath("/").match(XmlPath()), 2);
}
