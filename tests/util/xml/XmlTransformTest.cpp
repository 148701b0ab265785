/*
 * Checks that a transform copies a document unchanged except for the content of elements on given
 * paths, which a fixed text or a function replaces. The first test uses the form for a single
 * path, the second a TransformationFunctionMap, which afterwards also tells where the contents
 * were found.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/xml/TransformationFunctionMap.h"
#include "util/xml/XmlResultSet.h"

using namespace olva::util::xml;

namespace {

class Upper : public ITransformationFunction {
 public:
  std::string apply(const std::string& input) override {
    std::string out = input;
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return out;
  }
};

}  // namespace

TEST(XmlTransform, ReplacesContentsAndCopiesEverythingElse) {
  const std::string doc = "<?xml version=\"1.0\"?>\n<r a='1'>\n <v x=\"y\">old<!--c--></v>\n <v/>\n <w><v>keep</v></w>\n</r>\n";
  // The comment goes with the old content, and the empty v is opened into two tags to take the
  // text. The v inside w stays because the path means direct children of r.
  EXPECT_EQ(XmlResultSet::transform(doc, "r/v", "N"),
            "<?xml version=\"1.0\"?>\n<r a='1'>\n <v x=\"y\">N</v>\n <v>N</v>\n <w><v>keep</v></w>\n</r>\n");
  EXPECT_EQ(XmlResultSet::transform(doc, "r/nothing", "N"), doc);
  // The path matches local names, whatever the prefix.
  EXPECT_EQ(XmlResultSet::transform("<p:r xmlns:p='u'><p:v/></p:r>", "r/v", "N"), "<p:r xmlns:p='u'><p:v>N</p:v></p:r>");
  EXPECT_THROW(XmlResultSet::transform("<r><v></r>", "r/v", "N"), std::runtime_error);
}

TEST(XmlTransform, SpansAndFunctionsOfTheCaller) {
  TransformationFunctionMap map;
  Upper upper;
  // The result is the position of the entry, which getSpans accepts in place of the path.
  EXPECT_EQ(map.add("r/a", &upper), 0);
  EXPECT_EQ(map.addStaticReplacement("r/b", ""), 1);
  std::string output;
  const std::string doc = "<r><a>xy</a><b/><a>z</a></r>";
  const XmlResultSet set = XmlResultSet::readAndTransform(doc.data(), static_cast<std::int32_t>(doc.size()), XmlQuery(),
                                                          map, &output);
  ASSERT_FALSE(set.hasError()) << set.getErrorMessage();
  EXPECT_EQ(output, "<r><a>XY</a><b/><a>Z</a></r>");
  using Spans = std::vector<TransformationFunctionMap::Span>;
  // Offset and length in bytes: xy follows the 6 bytes of two start tags, and z follows 12 + 4 + 3
  // = 19.
  EXPECT_EQ(map.getSpans("r/a"), (Spans{{6, 2}, {19, 1}}));
  EXPECT_EQ(map.getSpans(std::size_t{1}), (Spans{{16, 0}}));  // an empty replacement leaves the tag unchanged
  EXPECT_TRUE(map.getSpans("r/none").empty());
  EXPECT_TRUE(map.getSpans(std::size_t{9}).empty());
}
