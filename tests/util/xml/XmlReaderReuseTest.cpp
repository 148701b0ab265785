#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "util/xml/XmlInScopeNamespaces.h"
#include "util/xml/XmlResultSet.h"

using namespace olva::util::xml;

namespace {

// What a read of the document gives: error code and message, then the raw matches.
std::string answer(const std::string& document) {
  XmlQuery query;
  query.addChild(XmlQuery("/r[1]/a", -1));
  query.addChild(XmlQuery("/r[1]/@x", -1));
  const XmlResultSet set =
      XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), query, "", nullptr, "UTF-8");
  std::string text = std::to_string(set.getErrorCode()) + " " + set.getErrorMessage();
  for (std::size_t row = 0; row < 2; ++row) {
    for (const XmlTextSpan& span : set.getRawTexts(row)) text += " [" + std::string(span.text, span.length) + "]";
  }
  return text;
}

// Ends inside open elements, after more names on one level than are listed.
std::string endingInsideManyNames() {
  std::string text = "<r x='8'><a>eight</a>";
  for (int i = 0; i < 40; ++i) text += "<n" + std::to_string(i) + "/>";
  return text + "<a>nine</a><s xmlns:q='urn:q'><q:t><a>";
}

std::string deeplyNested() {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<r>";
  return deep;
}

const std::vector<std::string> DOCUMENTS = {
    "<r x='1'><a>one</a><a>two</a></r>",
    "<r x='1'>\n<a>one</b></r>",
    "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r><a>&e;</a></r>",
    "<r x='1'><a>&undefined;</a></r>",
    deeplyNested(),
    "<?xml version='1.0' encoding='ISO-8859-1'?><r x='2'><a>\xE4</a></r>",
    "<r x='3'><a>three</a></r>" + std::string("\0<a/>", 5),
    "<r x='4'>\n\n  <a>four</a>",
    "<r x='5'><a>five</a></r>",
    // After a document of another XML version one without a declaration is XML 1.0 again.
    "<?xml version='1.1'?><r x='6'><a>&#x1;</a></r>",
    "<r x='7'><a>&#x1;</a></r>",
    endingInsideManyNames(),
};

}  // namespace

// The thread's kept reader answers every document as the first read of a
// session does, whatever it read and refused before; a new session of the
// parser library gets a reader of its own.
TEST(XmlReaderReuse, KeptReaderAnswersAsANewOne) {
  std::vector<std::string> fresh;
  for (const std::string& document : DOCUMENTS) {
    xercesc::XMLPlatformUtils::Terminate();
    xercesc::XMLPlatformUtils::Initialize();
    fresh.push_back(answer(document));
  }
  EXPECT_EQ(fresh[0], "0  [one] [two] [1]");
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < DOCUMENTS.size(); ++i) {
      const std::size_t k = round == 0 ? i : DOCUMENTS.size() - 1 - i;
      EXPECT_EQ(answer(DOCUMENTS[k]), fresh[k]) << k;
    }
  }
  // The namespace reading of a fragment's first tag keeps a reader of its own kind.
  EXPECT_EQ(withInScopeNamespaces("<a b='1'><c></a>", {{"", "urn:d"}}), "<a xmlns=\"urn:d\" b='1'><c></a>");
  EXPECT_EQ(answer(DOCUMENTS[1]), fresh[1]);
  EXPECT_EQ(withInScopeNamespaces("<p:a/>", {{"p", "urn:p"}}), "<p:a xmlns:p=\"urn:p\"/>");
}
