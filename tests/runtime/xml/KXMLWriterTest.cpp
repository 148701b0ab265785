/*
 * Checks the exact text KXMLWriter produces, and what it refuses, against a small model from
 * kxmlWriterDatenart. Data goes in as pairs of an identifier with indices and a value, and comes
 * out as one string compared literally, so tag order, attributes and escapes all count; some tests
 * parse that string again with KXMLReader. The helpers turn a write, a refusal or a read into a
 * plain value that one comparison can judge. Towards the end, data classes with iterators of their
 * own replace the plain list, to vary when and from where the writer receives names and values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/xml/KXMLEscape.h"
#include "runtime/xml/KXMLReader.h"
#include "runtime/xml/KXMLWriter.h"
#include "runtime/xml/KXMLWriterLayout.h"
#include "testkit/KxmlTargets.h"
#include "tests/runtime/xml/KxmlWriterDatenart.h"

using namespace dravelrules_51_0;
using krv_test::KxmlWriterKopf;
using krv_test::ListDaten;
using krv_test::RabeDaten;
using krv_test::SteuerungsInformation;

namespace {

using Id = RtExternalIdentifier;

// Builds a fresh model for each call, which lives until the writer is done with it. The defaults
// mean a model without RABE annotation, no rabe data and escaping switched on.
std::string written(const ListDaten& daten, const KxmlWriterKopf& kopf = {}, const RabeDaten* rabe = nullptr,
                    bool escapeValues = true) {
  const auto meta = krv_test::kxmlWriterDatenart(kopf);
  XMLWriterModus modus;
  modus.escapeValues = escapeValues;
  std::string out;
  // The first null stands for the additional data, which the writer refuses unless it is empty or
  // null.
  KXMLWriter(*meta).write(out, daten, nullptr, rabe, modus, nullptr);
  return out;
}

// Returns the message of an invalid_argument, or a fixed text when nothing was thrown, so accepted
// and refused input can be checked by the same comparison. Any other exception type passes through
// and fails the test.
std::string failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "no invalid_argument";
}

std::string writeFailure(const ListDaten& daten) {
  return failure([&] { written(daten); });
}

// Read errors are collected but not looked at: a payload the reader objects to shows up only as
// values that are absent or different. The wrap flag goes to the reader, and is set for payloads
// in which an attachments element follows the root element.
ListDaten readBack(const std::string& payload, bool wrap = false) {
  ListDaten values;
  SteuerungsInformation control;
  std::vector<XMLReadError> errors;
  KXMLReader("Q71", "", false, "", wrap, false)
      .read(payload, XMLReadTargets{&control, &values, nullptr, nullptr, nullptr}, nullptr, errors);
  return values;
}

}  // namespace

TEST(KXMLWriter, EveryNodeOfTheLayoutCarriesTheTagsOfItsElementName) {
  const auto model = krv_test::kxmlWriterDatenart();
  // The nodes looked up include groups, fields and the transient field Intern, which has its tags
  // in the layout even though the writer leaves its values out.
  const dravelrules_51_0::KXMLWriterLayout layout(*model);
  for (const char* path : {"/USt2A", "/USt2A/Allg", "/USt2A/Allg/Name", "/USt2A/Allg/Intern", "/USt2A/Pos",
                           "/USt2A/Pos/Betrag", "/USt2A/Pos/Unter", "/USt2A/Pos/Unter/Wert",
                           "/Anhaenge", "/Anhaenge/Anhaenge", "/Anhaenge/Anhaenge/Beleg", "/Anhaenge/Beleg"}) {
    const auto* node = layout.find(path);
    // Must stop the test here, because the next lines dereference the node.
    ASSERT_NE(node, nullptr) << path;
    const std::string name(node->elementName);
    EXPECT_EQ(node->startTag, "<" + name + ">") << path;
    EXPECT_EQ(node->endTag, "</" + name + ">") << path;
  }
}

TEST(KXMLWriter, RoundTripGivesTheCompactPayload) {
  // The input is indented and has Ort before Name. The expected output has no white space between
  // tags and puts Name first, as the model's field table does, so neither the layout nor the order
  // of the source survives the round trip.
  const ListDaten read = readBack("<Q71 version=\"2022\">\n  <USt2A>\n    <Allg>\n      <Ort>X</Ort>\n"
                                  "      <Name>A&amp;B</Name>\n    </Allg>\n  </USt2A>\n</Q71>\n");
  const std::string body = "<USt2A><Allg><Name>A&amp;B</Name><Ort>X</Ort></Allg></USt2A>";
  EXPECT_EQ(written(read), "<Q71 version=\"2022\">" + body + "</Q71>");
  EXPECT_EQ(written(read, KxmlWriterKopf{.dvlNamespace = "urn:olva:ust:q71:2022"}),
            "<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\">" + body + "</Q71>");
  EXPECT_EQ(readBack(written(read)).lines(),
            (std::vector<std::string>{"/USt2A/Allg/Name[1,1,1]=A&B", "/USt2A/Allg/Ort[1,1,1]=X"}));
}

TEST(KXMLWriter, SiblingsInMetaOrderFieldsFirstThenByIndex) {
  // Each index belongs to one path level: {1, 2, 1, 1} for /USt2A/Pos/Unter/Wert means the first
  // USt2A, its second Pos, the first Unter in that and the first Wert. So "w2" has to end up
  // beside the Betrag "2", although the list starts with it and has values of the other Pos in
  // between.
  const ListDaten daten{
      {Id("/USt2A/Pos/Unter/Wert", {1, 2, 1, 1}), "w2"}, {Id("/USt2A/Pos/Bez", {1, 1, 1}), "b1"},
      {Id("/USt2A/Pos/Betrag", {1, 2, 1}), "2"},         {Id("/USt2A/Pos/Unter/Wert", {1, 1, 1, 1}), "w1"},
      {Id("/USt2A/Pos/Betrag", {1, 1, 1}), "1"},         {Id("/USt2A/Allg/Ort", {1, 1, 1}), "O"},
      {Id("/USt2A/Allg/Name", {1, 1, 1}), "N"},
  };
  EXPECT_EQ(written(daten),
            "<Q71 version=\"2022\"><USt2A><Allg><Name>N</Name><Ort>O</Ort></Allg>"
            "<Pos><Betrag>1</Betrag><Bez>b1</Bez><Unter><Wert>w1</Wert></Unter></Pos>"
            "<Pos><Betrag>2</Betrag><Unter><Wert>w2</Wert></Unter></Pos></USt2A></Q71>");
}

// Enough values that their keys are sorted packed into numbers, stored last first.
TEST(KXMLWriter, ManyValuesAreWrittenInTheOrderOfFewOnes) {
  // Each count gives two values per Pos and one Name, so 7, 81 and 141 values, and all three sizes
  // must follow the same order.
  for (const int count : {3, 40, 70}) {
    ListDaten daten;
    std::string expected = "<Q71 version=\"2022\"><USt2A>";
    for (int k = count; k >= 1; --k) {
      daten.addWert(Id("/USt2A/Pos/Unter/Wert", {1, k, 1, 1}), "w" + std::to_string(k));
      daten.addWert(Id("/USt2A/Pos/Betrag", {1, k, 1}), std::to_string(k));
    }
    for (int k = 1; k <= count; ++k) {
      const std::string n = std::to_string(k);
      expected += "<Pos><Betrag>" + n + "</Betrag><Unter><Wert>w" + n + "</Wert></Unter></Pos>";
    }
    daten.addWert(Id("/USt2A/Allg/Name", {1, 1, 1}), "N");
    // Name was added last but belongs in front of the first Pos. The insert changes the expected
    // text in place, which is fine because each count builds a new one.
    EXPECT_EQ(written(daten), expected.insert(expected.find("<Pos>"), "<Allg><Name>N</Name></Allg>") + "</USt2A></Q71>")
        << count;
    // With 3 repetitions present this adds number 5, so number 4 is missing and the data that was
    // just accepted must now be refused.
    daten.addWert(Id("/USt2A/Pos/Betrag", {1, count + 2, 1}), "gap");
    EXPECT_EQ(writeFailure(daten), "The given data contains gaps (see /USt2A/Pos).") << count;
  }
}

TEST(KXMLWriter, RepetitionNumbersMustBeOneToN) {
  // The middle index is the repetition of Pos, the last one that of Betrag. Repetitions 3, 1, 2
  // pass because only the set of numbers matters, not the order of arrival; a lone 2 or a 0 fails
  // because counting has to start at 1. A second USt2A passes too, although the container table
  // gives that group 1 where Pos has 99. In the last case Pos jumps to 1 << 30 as well, yet Betrag
  // is named, since its own index inside that Pos is not 1 and the inner level is checked first.
  struct Case {
    std::vector<std::vector<int>> indices;  // of /USt2A/Pos/Betrag
    const char* error;                      // null: accepted
  } cases[] = {
      {{{1, 1, 1}, {1, 3, 1}}, "The given data contains gaps (see /USt2A/Pos)."},
      {{{1, 2, 1}}, "The given data contains gaps (see /USt2A/Pos)."},
      {{{1, 0, 1}}, "The given data contains gaps (see /USt2A/Pos)."},
      {{{1, 3, 1}, {1, 1, 1}, {1, 2, 1}}, nullptr},
      {{{1, 1, 1}, {2, 1, 1}}, nullptr},
      {{{2, 1, 1}}, "The given data contains gaps (see /USt2A)."},
      {{{1, 1, 2}}, "The given data contains gaps (see /USt2A/Pos/Betrag)."},
      // Keys that do not pack into one number.
      {{{1, 1, 1}, {1, -1, 1}}, "The given data contains gaps (see /USt2A/Pos)."},
      {{{1, 1, 1}, {1, 1 << 30, 1 << 30}}, "The given data contains gaps (see /USt2A/Pos/Betrag)."},
  };
  for (const Case& c : cases) {
    ListDaten daten;
    for (const std::vector<int>& indices : c.indices) daten.addWert(Id("/USt2A/Pos/Betrag", indices), "1");
    EXPECT_EQ(writeFailure(daten), c.error ? c.error : "no invalid_argument");
  }
  // The same leaf twice below one parent.
  const ListDaten twice{{Id("/USt2A/Allg/Name", {1, 1, 1}), "a"}, {Id("/USt2A/Allg/Name", {1, 1, 1}), "b"}};
  EXPECT_EQ(writeFailure(twice), "The given data contains gaps (see /USt2A/Allg/Name).");

  // Of several gaps, a group's descendants are checked before the group, groups in document order.
  const ListDaten deeperFirst{{Id("/USt2A/Pos/Betrag", {1, 3, 1}), "3"},
                              {Id("/USt2A/Pos/Betrag", {1, 1, 1}), "1"},
                              {Id("/USt2A/Pos/Unter/Wert", {1, 1, 1, 2}), "w"}};
  EXPECT_EQ(writeFailure(deeperFirst), "The given data contains gaps (see /USt2A/Pos/Unter/Wert).");
  // Both gaps are in leaves here. The one in Allg wins because Allg comes before Pos in the model,
  // although the list names Pos first.
  const ListDaten earlierFirst{{Id("/USt2A/Pos/Unter/Wert", {1, 1, 1, 2}), "w"},
                               {Id("/USt2A/Allg/Ort", {1, 1, 2}), "o"}};
  EXPECT_EQ(writeFailure(earlierFirst), "The given data contains gaps (see /USt2A/Allg/Ort).");
}

TEST(KXMLWriter, WhatIsSkippedAndWhatIsRefused) {
  // A value for a transient field and a value addressed to a group are dropped without an error,
  // and the rest of the data is still written.
  const ListDaten skipped{{Id("/USt2A/Allg/Intern", {1, 1, 1}), "transient"},
                          {Id("/USt2A/Allg", {1, 1}), "a container"},
                          {Id("/USt2A/Allg/Name", {1, 1, 1}), "N"}};
  EXPECT_EQ(written(skipped), "<Q71 version=\"2022\"><USt2A><Allg><Name>N</Name></Allg></USt2A></Q71>");
  // No data still gives the root element, as a start and an end tag rather than one empty-element
  // tag.
  EXPECT_EQ(written(ListDaten{}), "<Q71 version=\"2022\"></Q71>");

  // The number of indices must equal the number of path levels, so for /USt2A/Allg/Name both two
  // and four are refused. A name without a leading slash and without indices gets the same
  // message, not the one for an unknown field.
  struct Case {
    ListDaten daten;
    const char* error;
  } cases[] = {
      {{{Id("/USt2A/Allg/Unbekannt", {1, 1, 1}), "x"}}, "The field identifier '/USt2A/Allg/Unbekannt' is not modelled in the meta data."},
      {{{Id("/USt2A/Allg/Name", {1, 1}), "x"}}, "The field identifier '/USt2A/Allg/Name' does not carry one index per path level."},
      {{{Id("/USt2A/Allg/Name", {1, 1, 1, 1}), "x"}}, "The field identifier '/USt2A/Allg/Name' does not carry one index per path level."},
      {{{Id("Name", {}), "x"}}, "The field identifier 'Name' does not carry one index per path level."},
  };
  for (const Case& c : cases) EXPECT_EQ(writeFailure(c.daten), c.error);

  const auto meta = krv_test::kxmlWriterDatenart();
  const KXMLWriter writer(*meta);
  const ListDaten daten{{Id("/USt2A/Allg/Name", {1, 1, 1}), "N"}};
  const std::map<std::string, std::string> zusatz{{"k", "v"}};
  XMLWriterModus mitVorsatz;
  mitVorsatz.vorsatz = "V";
  // One target goes through three refused writes, two because of a parameter and one because of
  // the data, and must hold its old text after all of them.
  std::string out = "untouched";
  EXPECT_EQ(failure([&] { writer.write(out, daten, &zusatz, nullptr, XMLWriterModus(), nullptr); }),
            "The parameter 'zusatzDaten' must be empty or null.");
  EXPECT_EQ(failure([&] { writer.write(out, daten, nullptr, nullptr, mitVorsatz, nullptr); }),
            "The parameter 'vorsatz' inside the parameter 'parameter' must be empty.");
  EXPECT_EQ(failure([&] { writer.write(out, ListDaten{{Id("/X/Y", {1, 1}), "x"}}, nullptr, nullptr, XMLWriterModus(), nullptr); }),
            "The field identifier '/X/Y' is not modelled in the meta data.");
  EXPECT_EQ(out, "untouched");

  const auto hModel = krv_test::kxmlWriterDatenart(KxmlWriterKopf{.a12dv = false});
  // The refusal comes from the constructor, before any write. The braces matter: with parentheses
  // this statement would declare a pointer named hModel instead of creating a writer.
  EXPECT_EQ(failure([&] { KXMLWriter{*hModel}; }), "The given IMetaDatenartVZApp must not correspond to an H model.");
}

TEST(KXMLWriter, InputCannotInjectMarkup) {
  // The carriage return has to be written as a character reference, because an XML parser turns a
  // raw CR LF pair into a single LF and the value would come back changed. The line feed may stay
  // as it is.
  const std::string hostile = "a&b\"c'd<e>f</Name><X>\r\n";
  const ListDaten daten{{Id("/USt2A/Allg/Name", {1, 1, 1}), hostile}};
  const std::string expected = "<Q71 version=\"2022\"><USt2A><Allg><Name>a&amp;b&quot;c&apos;d&lt;e&gt;f&lt;/Name&gt;"
                               "&lt;X&gt;&#13;\n</Name></Allg></USt2A></Q71>";
  EXPECT_EQ(written(daten, {}, nullptr, true), expected);
  // Escaping cannot be switched off for values from input.
  EXPECT_EQ(written(daten, {}, nullptr, false), expected);
  EXPECT_EQ(readBack(expected).entries().at(0).second, hostile);

  RabeDaten rabe;
  rabe.rabeId = "r\"><X/>";
  // In an attribute the tab needs a reference as well, since attribute value normalization would
  // otherwise turn it into a space.
  rabe.verifikationsId = "v&\t";
  rabe.setReferenzId(Id("/USt2A/Allg/Name", {1, 1, 1}), "ref\" x=\"1");
  EXPECT_EQ(written(ListDaten{{Id("/USt2A/Allg/Name", {1, 1, 1}), "N"}}, KxmlWriterKopf{.rabe = true}, &rabe),
            "<Q71 version=\"2022\" rabeId=\"r&quot;&gt;&lt;X/&gt;\" verifikationsId=\"v&amp;&#9;\"><USt2A><Allg>"
            "<Name referenzId=\"ref&quot; x=&quot;1\">N</Name></Allg></USt2A></Q71>");
}

// Plain bytes are scanned eight at a time: a byte is escaped, kept or
// refused the same wherever it stands in a longer value.
TEST(KXMLWriter, EachByteIsEscapedAloneAsInsideALongValue) {
  // Turns a refusal into a text, so that kept, escaped and refused bytes can all be compared as
  // strings.
  const auto escaped = [](std::string_view value, bool attribute) {
    std::string out;
    try {
      appendXmlEscaped(out, value, attribute, "v");
    } catch (const std::invalid_argument&) {
      return std::string("refused");
    }
    return out;
  };
  // Two blocks of eight and three bytes more, so the byte under test stands at every place of a
  // block and also in the remainder.
  constexpr std::size_t kLength = 19;
  // Counts in an int, because a char could not reach the end value 0x100. Bytes from 0x80 up are
  // no complete UTF-8 character, neither alone nor between letters, so they are refused in both
  // positions.
  for (int byte = 0; byte < 0x100; ++byte) {
    for (const bool attribute : {false, true}) {
      const std::string alone = escaped(std::string(1, static_cast<char>(byte)), attribute);
      for (std::size_t at = 0; at < kLength; ++at) {
        std::string value(kLength, 'a');
        value[at] = static_cast<char>(byte);
        // For an ampersand at place 2 this is "aa", then "&amp;", then 19 - 2 - 1 = 16 letters. A
        // refused byte makes the whole value refused, whatever surrounds it.
        const std::string expected =
            alone == "refused" ? alone : std::string(at, 'a') + alone + std::string(kLength - at - 1, 'a');
        ASSERT_EQ(escaped(value, attribute), expected) << byte << " at " << at;
      }
    }
  }
}

// What XML 1.0 cannot hold is never written: a payload the writer writes can
// always be read again.
TEST(KXMLWriter, CharactersXml10CannotHoldAreRefused) {
  const std::string name = "/USt2A/Allg/Name";
  const std::string refused = "The value of '" + name + "' is not UTF-8 or holds a character that XML 1.0 cannot hold.";
  // Control characters come first; the one with the zero byte needs its explicit length, or the
  // string would end after the "a". Then follow a lead byte without its continuation, a byte UTF-8
  // never uses, overlong forms of the slash, a surrogate, U+FFFE and U+FFFF, and a code point
  // above U+10FFFF.
  for (const std::string& value : {std::string("a\x01z"), std::string("a\0z", 3), std::string("\x1F"),
                                  std::string("\x7F\xC3"), std::string("\xFF"), std::string("\xC0\xAF"),
                                  std::string("\xED\xA0\x80"), std::string("\xEF\xBF\xBE"), std::string("\xEF\xBF\xBF"),
                                  std::string("\xF4\x90\x80\x80"), std::string("\xE0\x80\xAF")}) {
    EXPECT_EQ(writeFailure(ListDaten{{Id(name, {1, 1, 1}), value}}), refused) << testing::PrintToString(value);
  }
  // Attribute values are held to the same rule, and the message names the attribute in place of a
  // path.
  RabeDaten rabe;
  rabe.rabeId = "r\x02";
  EXPECT_EQ(failure([&] { written(ListDaten{{Id(name, {1, 1, 1}), "N"}}, KxmlWriterKopf{.rabe = true}, &rabe); }),
            "The value of 'rabeId' is not UTF-8 or holds a character that XML 1.0 cannot hold.");

  // The neighbours of the refused ranges: U+007F and U+0080, U+D7FF and U+E000 on both sides of
  // the surrogates, and U+FFFD just below U+FFFE, besides tab, line feed and characters of two to
  // four bytes.
  const std::string allowed = "\t\n \x7F\xC2\x80\xC3\xA4\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x9F\x98\x80";
  const std::string payload = written(ListDaten{{Id(name, {1, 1, 1}), allowed}});
  EXPECT_EQ(readBack(payload).entries().at(0).second, allowed);
}

TEST(KXMLWriter, RabeAttributesOnlyForRabeModels) {
  RabeDaten rabe;
  rabe.rabeId = "R";
  rabe.setReferenzId(Id("/USt2A/Allg/Name", {1, 1, 1}), "ref");
  // Ort has no reference id and therefore gets no attribute, and its empty value still produces an
  // element. The verifikationsId is left unset, so that attribute is missing from the root as
  // well.
  const ListDaten daten{{Id("/USt2A/Allg/Name", {1, 1, 1}), "N"}, {Id("/USt2A/Allg/Ort", {1, 1, 1}), ""}};
  EXPECT_EQ(written(daten, KxmlWriterKopf{.rabe = true}, &rabe),
            "<Q71 version=\"2022\" rabeId=\"R\"><USt2A><Allg><Name referenzId=\"ref\">N</Name><Ort></Ort></Allg>"
            "</USt2A></Q71>");
  // Rabe data given to a model without the annotation is ignored, not refused.
  EXPECT_EQ(written(daten, {}, &rabe),
            "<Q71 version=\"2022\"><USt2A><Allg><Name>N</Name><Ort></Ort></Allg></USt2A></Q71>");
  EXPECT_EQ(written(daten, KxmlWriterKopf{.rabe = true}, nullptr),
            "<Q71 version=\"2022\"><USt2A><Allg><Name>N</Name><Ort></Ort></Allg></USt2A></Q71>");
}

TEST(KXMLWriter, AttachmentsFollowTheRootElement) {
  // The third index counts Beleg, so "d2" belongs to the second one although it is stored before
  // "d1".
  const ListDaten daten{{Id("/USt2A/Allg/Name", {1, 1, 1}), "N"},
                        {Id("/Anhaenge/Anhaenge/Beleg/Datei", {1, 1, 2, 1}), "d2"},
                        {Id("/Anhaenge/Anhaenge/Beleg/Datei", {1, 1, 1, 1}), "d1"}};
  const std::string main = "<Q71 xmlns=\"urn:q71\" version=\"2022\"><USt2A><Allg><Name>N</Name></Allg></USt2A></Q71>";
  const std::string inner = "<Beleg><Datei>d1</Datei></Beleg><Beleg><Datei>d2</Datei></Beleg>";
  const std::string modern = written(daten, KxmlWriterKopf{.dvlNamespace = "urn:q71"});
  // With schema version 2.0 the two nested Anhaenge groups become one element, which carries the
  // attachments' own namespace. With 1.8, further down, both levels are written and the outer one
  // takes the namespace of the main document.
  EXPECT_EQ(modern, main + "<Anhaenge xmlns=\"urn:anhaenge\" version=\"2\">" + inner + "</Anhaenge>");
  // The namespace makes no difference to the reader, and the merged element is read back as the
  // two-level path.
  EXPECT_EQ(readBack(modern, true).lines(), readBack(main + "<Anhaenge version=\"2\">" + inner + "</Anhaenge>", true).lines());
  EXPECT_EQ(readBack(modern, true).lines().back(), "/Anhaenge/Anhaenge/Beleg/Datei[1,1,2,1]=d2");

  EXPECT_EQ(written(daten, KxmlWriterKopf{.dvlNamespace = "urn:q71", .schemaVersion = "1.8"}),
            main + "<Anhaenge xmlns=\"urn:q71\" version=\"2\"><Anhaenge>" + inner + "</Anhaenge></Anhaenge>");

  // With a modern schema a top-level attachments group without inner level is left out.
  const ListDaten flat{{Id("/USt2A/Allg/Name", {1, 1, 1}), "N"}, {Id("/Anhaenge/Beleg/Datei", {1, 1, 1}), "d"}};
  EXPECT_EQ(written(flat, KxmlWriterKopf{.dvlNamespace = "urn:q71"}), main);
}

TEST(KXMLWriter, RootGroupLevelAsRootPutsTheRootAttributesIntoTheFirstElement) {
  const ListDaten daten{{Id("/USt2A/Allg/Name", {1, 1, 1}), "N"}};
  // The USt2A element is gone: its children stand directly in Q71, which has taken its place.
  EXPECT_EQ(written(daten, KxmlWriterKopf{.dvlNamespace = "urn:q71", .rootGroupLevelAsRoot = true}),
            "<Q71 xmlns=\"urn:q71\" version=\"2022\"><Allg><Name>N</Name></Allg></Q71>");
  EXPECT_EQ(written(ListDaten{}, KxmlWriterKopf{.rootGroupLevelAsRoot = true}), "<Q71 version=\"2022\"></Q71>");
  const auto meta = krv_test::kxmlWriterDatenart(KxmlWriterKopf{.rootGroupLevelAsRoot = true});
  std::string out = "<alt/>";
  KXMLWriter(*meta).append(out, ListDaten{}, nullptr, nullptr, XMLWriterModus(), nullptr);
  EXPECT_EQ(out, "<alt/><Q71 version=\"2022\"></Q71>");
}

namespace {

// Data whose iteration writes other data when its second value is taken,
// while the outer write has buffered the first.
class NestingDaten : public ListDaten {
 public:
  using ListDaten::ListDaten;
  // Wraps the iterator of the base class and owns it. The wrapper also keeps a reference to this
  // object, so the data must outlive its iterators.
  IDatenIterator* createIterator() const override {
    return new Iterator(std::unique_ptr<IDatenIterator>(ListDaten::createIterator()), *this);
  }
  const ListDaten* inner = nullptr;
  // Mutable because it is filled from getWert, which is const.
  mutable std::string innerText;

 private:
  class Iterator : public IDatenIterator {
   public:
    Iterator(std::unique_ptr<IDatenIterator> plain, const NestingDaten& daten) : plain_(std::move(plain)), daten_(daten) {}
    bool hasNext() const override { return plain_->hasNext(); }
    void next() override {
      plain_->next();
      ++taken_;
    }
    const IIdentifier& getIdentifier() const override { return plain_->getIdentifier(); }
    std::string getWert() const override {
      // The walk starts on the first value, so taken_ is 1 while the second one is current. The
      // inner write thus runs in the middle of the outer one, and its result is kept for the test
      // to compare. Without inner data this is the plain walk.
      if (taken_ == 1 && daten_.inner != nullptr) daten_.innerText = written(*daten_.inner);
      return plain_->getWert();
    }

   private:
    std::unique_ptr<IDatenIterator> plain_;
    const NestingDaten& daten_;
    int taken_ = 0;
  };
};

// Data whose values are seen where they lie.
class ViewedDaten : public ListDaten {
 public:
  using ListDaten::ListDaten;
  IDatenIterator* createIterator() const override {
    return new Iterator(std::unique_ptr<IDatenIterator>(ListDaten::createIterator()), entries());
  }

 private:
  // The plain walk, and where it stands in the entries.
  class Iterator : public IDatenIterator {
   public:
    Iterator(std::unique_ptr<IDatenIterator> plain, const std::vector<Entry>& entries)
        : plain_(std::move(plain)), entries_(entries) {}
    bool hasNext() const override { return plain_->hasNext(); }
    void next() override {
      plain_->next();
      ++position_;
    }
    const IIdentifier& getIdentifier() const override { return plain_->getIdentifier(); }
    // Would show up in the document if the writer copied values instead of using the view, and the
    // comparison with the expected text would then fail.
    std::string getWert() const override { return "not read"; }
    bool viewWert(std::string_view& out) const override {
      // The view points into the stored entry, not into a temporary, so it stays valid while the
      // list is unchanged. position_ must move together with the plain iterator, or names and
      // values would no longer match.
      out = entries_[position_].second;
      return true;
    }

   private:
    std::unique_ptr<IDatenIterator> plain_;
    const std::vector<Entry>& entries_;
    std::size_t position_ = 0;
  };
};

// Data that hand out every name in one text, rewritten at each step.
class OneNameTextDaten : public ListDaten {
 public:
  using ListDaten::ListDaten;
  IDatenIterator* createIterator() const override {
    return new Iterator(std::unique_ptr<IDatenIterator>(ListDaten::createIterator()));
  }

 private:
  // The iterator is its own identifier: getIdentifier refreshes the name and returns this same
  // object each time.
  class Iterator : public IDatenIterator, private IIdentifier {
   public:
    // Room for 64 characters is more than the names used here need, so each assignment overwrites
    // the same memory instead of moving to a new block. A writer that recognised names by their
    // address would take every later name for the first one.
    explicit Iterator(std::unique_ptr<IDatenIterator> plain) : plain_(std::move(plain)) { name_.reserve(64); }
    bool hasNext() const override { return plain_->hasNext(); }
    void next() override { plain_->next(); }
    const IIdentifier& getIdentifier() const override {
      name_.assign(plain_->getIdentifier().getName());
      return *this;
    }
    std::string getWert() const override { return plain_->getWert(); }

   private:
    const std::string& getName() const override { return name_; }
    const std::vector<int>& getIndices() const override { return plain_->getIdentifier().getIndices(); }
    int getFirstIndex() const override { return plain_->getIdentifier().getFirstIndex(); }
    // A copy comes from the plain identifier, so it does not change when the shared text is
    // rewritten.
    IIdentifier* clone() const override { return plain_->getIdentifier().clone(); }

    std::unique_ptr<IDatenIterator> plain_;
    mutable std::string name_;
  };
};

}  // namespace

// Values seen in place or copied out, into an empty target or one holding
// text, written or appended: the same document; a refused write leaves the
// target as it was.
TEST(KXMLWriter, TheDocumentIsTheSameWhereverTheValuesAndTheTargetLie) {
  // Kept as a named list because several data objects are built from the same entries; the entries
  // live as long as this variable.
  const std::initializer_list<ListDaten::Entry> values = {{Id("/USt2A/Allg/Name", {1, 1, 1}), "A & B <C>"},
                                                          {Id("/USt2A/Allg/Ort", {1, 1, 1}), "Ort"},
                                                          {Id("/USt2A/Pos/Betrag", {1, 1, 1}), "12,50"}};
  const std::string expected = written(ListDaten(values));
  // Makes sure the reference document really contains an escaped value, as the comparisons below
  // would otherwise prove less.
  ASSERT_NE(expected.find("A &amp; B &lt;C&gt;"), std::string::npos);
  EXPECT_EQ(written(ViewedDaten(values)), expected);

  const std::initializer_list<ListDaten::Entry> refused = {{Id("/USt2A/Allg/Name", {1, 1, 1}), "a\x01z"}};
  const auto meta = krv_test::kxmlWriterDatenart({});
  const XMLWriterModus modus;
  for (const bool viewed : {false, true}) {
    // The return type is spelled out because the two branches create pointers of different types.
    const auto make = [viewed](std::initializer_list<ListDaten::Entry> entries) -> std::unique_ptr<ListDaten> {
      if (viewed) return std::make_unique<ViewedDaten>(entries);
      return std::make_unique<ListDaten>(entries);
    };
    const std::unique_ptr<ListDaten> good = make(values);
    const std::unique_ptr<ListDaten> bad = make(refused);
    for (const std::string before : {"", "<alt/>"}) {
      // With "<alt/>" as the old text, write must leave only the new document, whereas append must
      // keep the old text in front of it.
      std::string out = before;
      KXMLWriter(*meta).write(out, *good, nullptr, nullptr, modus, nullptr);
      EXPECT_EQ(out, expected) << viewed << before;
      out = before;
      EXPECT_THROW(KXMLWriter(*meta).write(out, *bad, nullptr, nullptr, modus, nullptr), std::invalid_argument);
      EXPECT_EQ(out, before) << viewed;
      out = before;
      KXMLWriter(*meta).append(out, *good, nullptr, nullptr, modus, nullptr);
      EXPECT_EQ(out, before + expected) << viewed << before;
      // The target already holds the old text and one appended document, and a refused append has
      // to leave both in place.
      EXPECT_THROW(KXMLWriter(*meta).append(out, *bad, nullptr, nullptr, modus, nullptr), std::invalid_argument);
      EXPECT_EQ(out, before + expected) << viewed;
      out = before;
      KXMLWriter(*meta).append(out, ListDaten{}, nullptr, nullptr, modus, nullptr);
      EXPECT_EQ(out, before + written(ListDaten{})) << viewed;
    }
  }
}

// Names are found by their text, wherever it lies: one text holding each
// name in turn, also after writes that saw the names elsewhere.
TEST(KXMLWriter, ANameTextRewrittenForEachValueIsFoundByWhatItHolds) {
  const std::initializer_list<ListDaten::Entry> values = {
      {Id("/USt2A/Allg/Name", {1, 1, 1}), "N"},         {Id("/USt2A/Allg/Ort", {1, 1, 1}), "O"},
      {Id("/USt2A/Pos/Betrag", {1, 1, 1}), "1"},        {Id("/USt2A/Pos/Betrag", {1, 2, 1}), "2"},
      {Id("/USt2A/Pos/Unter/Wert", {1, 2, 1, 1}), "w"}, {Id("/USt2A/Allg/Intern", {1, 1, 1}), "skipped"}};
  const std::string expected = written(ListDaten(values));
  ASSERT_NE(expected.find("<Ort>O</Ort>"), std::string::npos);
  // Alternates between the one shared text and names stored separately, so that anything
  // remembered from one kind of write meets the other kind in the next.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(written(OneNameTextDaten(values)), expected) << round;
    EXPECT_EQ(written(ListDaten(values)), expected) << round;
  }
}

// A write started from inside a write gets buffers of its own; both give
// what they give alone, and so does the next write.
TEST(KXMLWriter, AWriteInsideAWriteHasBuffersOfItsOwn) {
  const ListDaten inner{{Id("/USt2A/Pos/Bez", {1, 1, 1}), "innen"}, {Id("/USt2A/Allg/Ort", {1, 1, 1}), "I"}};
  const ListDaten plain{{Id("/USt2A/Allg/Name", {1, 1, 1}), "aussen"}, {Id("/USt2A/Allg/Ort", {1, 1, 1}), "O"},
                        {Id("/USt2A/Pos/Betrag", {1, 1, 1}), "1"}};
  // Holds the same values as plain, so the two documents must be equal even though this one starts
  // another write on the way.
  NestingDaten outer{{Id("/USt2A/Allg/Name", {1, 1, 1}), "aussen"}, {Id("/USt2A/Allg/Ort", {1, 1, 1}), "O"},
                     {Id("/USt2A/Pos/Betrag", {1, 1, 1}), "1"}};
  outer.inner = &inner;
  const std::string innerAlone = written(inner);
  const std::string outerAlone = written(plain);
  EXPECT_EQ(written(outer), outerAlone);
  EXPECT_EQ(outer.innerText, innerAlone);
  // Repeated after the nested run to show that neither write left anything behind in buffers used
  // later.
  EXPECT_EQ(written(plain), outerAlone);
  EXPECT_EQ(written(inner), innerAlone);
}
