/*
 * Compares the text withInScopeNamespaces returns with the exact text expected. Declarations
 * missing from the fragment's first start tag are inserted right after its name, and those already
 * there win over the scope. A fragment without a tag, or with a malformed one, comes back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/xml/XmlInScopeNamespaces.h"

using namespace olva::util::xml;

TEST(XmlInScopeNamespaces, AreAddedToTheFirstStartTagUnlessItDeclaresThem) {
  const NamespaceScope scope{{"", "urn:d"}, {"u", "urn:u&\"x\ty"}};
  // The tab is expected as &#9; because a literal one would be normalized to a blank when the
  // attribute is parsed again.
  const std::string both = " xmlns=\"urn:d\" xmlns:u=\"urn:u&amp;&quot;x&#9;y\"";
  const struct {
    std::string fragment;
    std::string expected;
  } cases[] = {
      {"<u:Q71 a='1'/>", "<u:Q71" + both + " a='1'/>"},
      {"<Q71 xmlns=\"urn:q\" xmlns:u='urn:v'>x</Q71>", "<Q71 xmlns=\"urn:q\" xmlns:u='urn:v'>x</Q71>"},
      // Declarations however the tag writes them.
      {"<Q71 xmlns = \"urn:q\">x</Q71>", "<Q71 xmlns:u=\"urn:u&amp;&quot;x&#9;y\" xmlns = \"urn:q\">x</Q71>"},
      {"<Q71\r\n\txmlns:u\n=\n'urn:v'>x</Q71>", "<Q71 xmlns=\"urn:d\"\r\n\txmlns:u\n=\n'urn:v'>x</Q71>"},
      {"\n  <Q71\nxmlns\t=\t'urn:q'\nxmlns:u = 'urn:v'/>", "\n  <Q71\nxmlns\t=\t'urn:q'\nxmlns:u = 'urn:v'/>"},
      {"<?pi x?><!-- c --><Q71 b='xmlns:u=\"no\"'>", "<?pi x?><!-- c --><Q71" + both + " b='xmlns:u=\"no\"'>"},
      {"<!-- a<b --><?p <x?><Q71/>", "<!-- a<b --><?p <x?><Q71" + both + "/>"},
      {"<Q71>\xC3\xA4</Q71>", "<Q71" + both + ">\xC3\xA4</Q71>"},
      {"text only", "text only"},
      {"<Q71 a=>", "<Q71 a=>"},
  };
  for (const auto& c : cases) EXPECT_EQ(withInScopeNamespaces(c.fragment, scope), c.expected) << c.fragment;
  EXPECT_EQ(withInScopeNamespaces("<a/>", {}), "<a/>");
}
