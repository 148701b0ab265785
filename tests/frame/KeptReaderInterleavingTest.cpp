// Every kept reader answers as a new one, whatever its thread read before:
// random sequences of good, failing and unusual documents through each
// reader on one thread, each answer compared with that of a fresh thread,
// which has no kept reader, element tree or buffer yet. A new reader kind
// is one more entry in readers(), a new document one more in documents().

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "comp/olvakrv2/HostLogging.h"
#include "runtime/foundation/DravelRulesException.h"
#include "runtime/xml/KXMLReader.h"
#include "testkit/KxmlTargets.h"
#include "testkit/TransferReadFuzzInput.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/SourceFile.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/frame/HeapMeter.h"
#include "util/xml/XmlInScopeNamespaces.h"
#include "util/xml/XmlResultSet.h"

namespace {

using dravelrules_51_0::KXMLReader;

// The static local is created once, on first use, and shared by all threads. Fresh and kept
// readings therefore go through the same KXMLReader object, and what can differ between them is
// what a thread holds for itself.
const KXMLReader& kxmlReader() {
  static const KXMLReader reader("Q71", "", false, "", false, true);
  return reader;
}

// A payload read on its own: the failure, the debug log, the values and the structural errors.
std::string payloadAlone(const std::string& payload) {
  // The targets are declared outside the try block, so whatever was filled in before an exception
  // still becomes part of the answer. A reading that fails with the same message but leaves other
  // values behind is thus seen as different.
  krv_test::SteuerungsInformation control;
  krv_test::ListDaten values;
  std::vector<dravelrules_51_0::XMLReadError> errors;
  krv_test::RecordingLogger logger;
  std::string text;
  try {
    kxmlReader().read(payload, dravelrules_51_0::XMLReadTargets{&control, &values, nullptr, nullptr, nullptr},
                      &logger, errors);
  } catch (const std::exception& e) {
    text = e.what();
  }
  for (const std::string& line : logger.lines) text += "\n" + line;
  for (const std::string& line : values.lines()) text += "\n" + line;
  for (const dravelrules_51_0::XMLReadError& error : errors) text += "\n" + error.code;
  return text + "\n" + control.art + "|" + control.version;
}

// A read of the query reader: error code and message, then the raw matches.
std::string query(const std::string& document) {
  using namespace olva::util::xml;
  XmlQuery query;
  query.addChild(XmlQuery("/Dravel[1]/@version", -1));
  query.addChild(XmlQuery("/Dravel[1]/DatenTeil[1]/Nutzdatenblock", -1));
  // The length is passed as a 32-bit number, so a document has to stay below 2 GiB.
  const XmlResultSet set =
      XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), query, "", nullptr, "UTF-8");
  std::string text = std::to_string(set.getErrorCode()) + " " + set.getErrorMessage();
  // The bound 2 is the number of children added to the query above; a further child needs a higher
  // bound to show up in the answer.
  for (std::size_t row = 0; row < 2; ++row) {
    // A span is a pointer with a length, so its text is copied by length while the result set and
    // the document are still alive.
    for (const XmlTextSpan& span : set.getRawTexts(row)) text += " [" + std::string(span.text, span.length) + "]";
  }
  return text;
}

// The answer function must turn a failure into text instead of throwing: it also runs as the body
// of a std::thread, where an escaping exception ends the whole process.
struct ReaderKind {
  std::string name;
  std::function<std::string(const std::string&)> answer;
};

// Every kind is given every document, also those not made for it, such as a bare payload for a
// transfer reader. A refusal is an answer like any other and has to be repeatable too.
const std::vector<ReaderKind>& readers() {
  static const std::vector<ReaderKind> kinds = {
      {"kXML payload alone", payloadAlone},
      {"transfer, payloads in the single pass",
       [](const std::string& document) { return krv_fuzz::readingOutcome(document, kxmlReader()); }},
      {"transfer, each payload copied and read alone",
       [](const std::string& document) {
         return krv_fuzz::readingOutcome(document, krv_fuzz::PayloadCopyReader(kxmlReader()));
       }},
      {"query", query},
      {"namespaces of a fragment's first tag",
       [](const std::string& document) {
         return olva::util::xml::withInScopeNamespaces(document, {{"", "urn:d"}, {"p", "urn:p"}});
       }},
  };
  return kinds;
}

// Replaces the first occurrence only. A text that is not found throws, because otherwise a changed
// sample would silently turn a variant back into the plain sample.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("not in the text: " + from);
  return text.replace(at, from.size(), to);
}

// Valid for ASCII only: after the byte order mark FF FE each character is followed by a zero byte,
// so "A" becomes 41 00.
std::string utf16le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// Opens and closes the same number of elements, so nested(2, "x") gives <a><a>x</a></a> and depth
// is the only unusual thing about the result.
std::string nested(int levels, const std::string& inside) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<a>";
  text += inside;
  for (int i = 0; i < levels; ++i) text += "</a>";
  return text;
}

struct Document {
  std::string name;
  std::string text;
};

std::vector<Document> documents() {
  const std::string sample = example("Transfer_USt2A_2022_vollstaendig.xml");
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const std::string undeclared = replaced(sample, declaration, "");
  const std::string name = "<E3000901>Isarhafen Fiskalvertretung GmbH</E3000901>";
  // Puts other content into the one name field of a document that may already have been varied, as
  // long as that element is still unchanged in it.
  const auto withName = [&](const std::string& document, const std::string& text) {
    return replaced(document, name, "<E3000901>" + text + "</E3000901>");
  };
  // The bytes C2 85 are U+0085 and E2 80 A8 are U+2028. XML 1.1 treats both as line ends and XML
  // 1.0 does not, so a version left over from an earlier document changes the value read.
  const std::string nelAndLs = "Isar\xC2\x85hafen\xE2\x80\xA8GmbH";
  // 11 is the length of the opening tag, so the payload begins right behind it and ends before the
  // closing tag.
  const std::size_t payloadStart = sample.find("<Nutzdaten>") + 11;
  const std::string payload = sample.substr(payloadStart, sample.find("</Nutzdaten>") - payloadStart);
  const std::string q71 = "<Q71 version=\"2022\">";
  // Two literals below need their odd spelling. The one with the NUL passes its length 5, as it
  // would otherwise end at the first byte. "b" stands in a literal of its own, as it is a hex
  // digit and would be taken into the escape \x85.
  return {
      {"sample", sample},
      {"sample without declaration", undeclared},
      {"XML 1.1 with a bad standalone", replaced(sample, declaration,
                                                 "<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"bogus\"?>")},
      {"XML 1.1 with a bad encoding", replaced(sample, declaration, "<?xml version=\"1.1\" encoding=\"no such\"?>")},
      {"XML 1.1 declaration cut", replaced(sample, declaration, "<?xml version=\"1.1\" encoding=\"UTF-8\"")},
      {"XML 1.1 with NEL and LS", withName(replaced(sample, declaration, "<?xml version=\"1.1\" encoding=\"UTF-8\"?>"),
                                           nelAndLs)},
      {"XML 1.1, standalone", replaced(sample, declaration, "<?xml version=\"1.1\" standalone=\"yes\"?>")},
      {"version 2.0", replaced(sample, declaration, "<?xml version=\"2.0\"?>")},
      {"no declaration, NEL and LS", withName(undeclared, nelAndLs)},
      {"no declaration, U+0086", withName(undeclared, "Isar\xC2\x86hafen")},
      {"standalone", replaced(sample, declaration, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")},
      {"ISO-8859-1", withName(replaced(sample, declaration, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
                              "M\xFCnchen")},
      {"UTF-16", utf16le(replaced(undeclared, "<Dravel", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Dravel"))},
      {"declared encoding other than the bytes", replaced(sample, declaration, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>")},
      {"DOCTYPE", replaced(sample, declaration, declaration + "<!DOCTYPE Dravel [<!ENTITY e \"x\">]>")},
      {"external entity", withName(replaced(sample, declaration,
                                            declaration + "<!DOCTYPE Dravel [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"),
                                   "&e;")},
      {"undefined entity", withName(sample, "&undefined;")},
      {"nested too deep", withName(sample, nested(300, "x"))},
      {"nested deep", withName(sample, nested(200, "x"))},
      {"bad UTF-8", withName(sample, "\xC3(")},
      {"character reference to U+0001", withName(sample, "&#x1;")},
      {"truncated", sample.substr(0, sample.size() / 2)},
      {"truncated in the declaration", sample.substr(0, 20)},
      {"empty", ""},
      {"NUL after the root", sample + std::string("\0<a/>", 5)},
      {"two blocks", example("Transfer_USt2A_2022_zwei_bloecke.xml")},
      {"formal errors", example("Transfer_USt2A_2022_formale_fehler.xml")},
      {"payload", payload},
      {"payload, XML 1.1", "<?xml version=\"1.1\"?>" + payload},
      {"payload, XML 1.1 with a bad standalone", "<?xml version=\"1.1\" standalone=\"bogus\"?>" + payload},
      {"payload, NEL", q71 + "<A>a\xC2\x85" "b</A></Q71>"},
      {"payload, DOCTYPE", "<!DOCTYPE Q71 [<!ENTITY e \"x\">]>" + q71 + "<A>&e;</A></Q71>"},
      {"payload, nested too deep", q71 + nested(300, "1") + "</Q71>"},
      {"payload, prefixes", "<p:Q71 xmlns:p=\"urn:p\" version=\"2022\"><p:A x:y=\"1\" xmlns:x=\"urn:x\">1</p:A></p:Q71>"},
      {"payload, unbound prefix", q71 + "<q:A>1</q:A></Q71>"},
      {"payload, mismatched tag", q71 + "<A>1</B></Q71>"},
  };
}

// The answer of a thread that read nothing before.
std::string freshAnswer(const ReaderKind& kind, const std::string& document) {
  std::string answer;
  std::thread fresh([&] { answer = kind.answer(document); });
  // The join comes before the return, so the other thread has finished writing answer when it is
  // read.
  fresh.join();
  return answer;
}

class KeptReaderInterleavingTest : public SubstituteHostTest {};

TEST_F(KeptReaderInterleavingTest, EveryAnswerIsThatOfAFreshThread) {
  // Set before the first reading, so that fresh and kept answers are taken under the same trace
  // level.
  host().settings().set(olva::krv2::kTraceLevelSetting, "1");
  const std::vector<Document> texts = documents();
  // A fresh thread's answer depends only on reader and document, so one per pair is enough. Five
  // readers and 36 documents make 180 pairs, which 1200 runs visit between six and seven times on
  // average.
  std::map<std::pair<std::size_t, std::size_t>, std::string> fresh;
  // The fixed seed repeats the same sequence on each run with the same standard library, so a
  // reported run number can be found again.
  std::mt19937 random(47);
  std::uniform_int_distribution<std::size_t> pickReader(0, readers().size() - 1);
  std::uniform_int_distribution<std::size_t> pickDocument(0, texts.size() - 1);
  int differences = 0;
  // Stops after five differences, since one disturbed reader can spoil many later answers; the
  // first one reported is the most telling.
  for (int run = 0; run < 1200 && differences < 5; ++run) {
    const std::size_t k = pickReader(random);
    const std::size_t d = pickDocument(random);
    const ReaderKind& kind = readers()[k];
    auto known = fresh.find({k, d});
    if (known == fresh.end()) known = fresh.emplace(std::make_pair(k, d), freshAnswer(kind, texts[d].text)).first;
    // Read on the test's own thread, whose readers carry whatever all earlier runs left in them.
    const std::string answer = kind.answer(texts[d].text);
    if (answer != known->second) {
      ++differences;
      ADD_FAILURE() << "run " << run << ", " << kind.name << ", " << texts[d].name << ":\n"
                    << answer << "\nfresh:\n"
                    << known->second;
    }
  }
}

// The sequence that once changed the answer: a refused XML 1.1 declaration,
// then a document without a declaration.
TEST_F(KeptReaderInterleavingTest, ARefusedDeclarationLeavesNoVersionBehind) {
  const std::vector<Document> texts = documents();
  // Looks documents up by name, and an unknown name throws, so renaming an entry in documents()
  // fails the test instead of skipping a case.
  const auto text = [&](const std::string& name) {
    for (const Document& document : texts) {
      if (document.name == name) return document.text;
    }
    throw std::logic_error(name);
  };
  for (const ReaderKind& kind : readers()) {
    for (const char* bad : {"XML 1.1 with a bad standalone", "payload, XML 1.1 with a bad standalone",
                                   "XML 1.1 declaration cut"}) {
      // Each of these contains U+0085 or U+0086. XML 1.0 takes both as ordinary characters, while
      // XML 1.1 makes the first a line end and forbids the second in literal form.
      for (const char* good : {"no declaration, NEL and LS", "no declaration, U+0086", "payload, NEL"}) {
        const std::string expected = freshAnswer(kind, text(good));
        // The answer is dropped on purpose: the refused reading matters only for what it leaves on
        // this thread, so the good document has to follow directly, with the same reader.
        kind.answer(text(bad));
        EXPECT_EQ(kind.answer(text(good)), expected) << kind.name << " after " << bad << ": " << good;
      }
    }
  }
}

// A host that starts and ends the parser library for every request: each
// ended session's readers go with it, so the heap stays as it was.
TEST_F(KeptReaderInterleavingTest, EndedParserSessionsLeaveNothingBehind) {
  const std::vector<Document> texts = documents();
  const auto request = [&] {
    // Xerces counts its Initialize calls, so this Terminate ends the library only if exactly one
    // is open. The Initialize that follows restores that count for the next request.
    xercesc::XMLPlatformUtils::Terminate();
    xercesc::XMLPlatformUtils::Initialize();
    for (const ReaderKind& kind : readers()) {
      kind.answer(texts[0].text);
      // Entry 2 is the XML 1.1 document with the bad standalone value, so a refusal lies between
      // two good readings. The positions depend on the order in documents().
      kind.answer(texts[2].text);
      kind.answer(texts[0].text);
    }
    // Without this the recorded progress would pile up from request to request and count as heap
    // growth.
    host().takeProgress();  // what the substitute host records
  };
  // One-time allocations, such as the static reader and the list of kinds, happen during these
  // requests and stay out of the measurement.
  for (int warmUp = 0; warmUp < 5; ++warmUp) request();
  const HeapMeter meter;
  for (int cycle = 0; cycle < 100; ++cycle) request();
  // The expected value is exactly 0 after 100 cycles, so even one small block kept per session
  // makes the test fail.
  EXPECT_EQ(meter.current(), 0);
}

}  // namespace
