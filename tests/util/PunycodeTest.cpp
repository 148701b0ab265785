/*
 * Tests Punycode on three levels that build on one another: the bare encoding, single labels with
 * the "xn--" prefix, and whole domains with an optional part before an "@". The two lower levels
 * report bad input with a PunycodeException, whereas the domain functions return false. The two
 * domain functions also leave different output behind on failure, which the tables below show.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "util/Punycode.h"

using namespace olva::util::utf8str;

namespace {

std::string lower(std::string text) {
    // The cast is needed because tolower is undefined for negative values other than EOF, which
    // bytes above 0x7F would be where char is signed.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string decodeError(const std::string& punycode) {
    try {
        punycodeDecode(punycode);
    } catch (const PunycodeException& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

// The samples of RFC 3492 section 7.1 (all in the Basic Multilingual Plane). Sample I carries
// upper-case digits as case annotations; the encoder writes every digit in lower case.
TEST(Punycode, ReproducesTheRfcSamples) {
    const struct {
        const char* name;
        const char* unicode;
        const char* punycode;
    } samples[] = {
        {"A", "ليهمابتكلموشعربي؟", "egbpdaj6bu4bxfgehfvwxn"},
        {"B", "他们为什么不说中文", "ihqwcrb4cv8a8dqg056pqjye"},
        {"C", "他們爲什麽不說中文", "ihqwctvzc91f659drss3x8bo0yb"},
        {"D", "Pročprostěnemluvíčesky", "Proprostnemluvesky-uyb24dma41a"},
        {"E", "למההםפשוטלאמדבריםעברית", "4dbcagdahymbxekheh6e0a7fei0b"},
        {"F", "यहलोगहिन्दीक्योंनहींबोलसकतेहैं", "i1baa7eci9glrd9b2ae1bj0hfcgg6iyaf8o0a1dig0cd"},
        {"G", "なぜみんな日本語を話してくれないのか", "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
        {"H", "세계의모든사람들이한국어를이해한다면얼마나좋을까", "989aomsvi5e83db1d2a355cv1e0vak1dwrv93d5xbh15a0dt30a5jpsd879ccm6fea98c"},
        {"I", "почемужеонинеговорятпорусски", "b1abfaaepdrnnbgefbaDotcwatmq2g4l"},
        {"J", "PorquénopuedensimplementehablarenEspañol", "PorqunopuedensimplementehablarenEspaol-fmd56a"},
        {"K", "TạisaohọkhôngthểchỉnóitiếngViệt", "TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
        {"L", "3年B組金八先生", "3B-ww4c5e180e575a65lsy2b"},
        {"M", "安室奈美恵-with-SUPER-MONKEYS", "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
        {"N", "Hello-Another-Way-それぞれの場所", "Hello-Another-Way--fc4qua05auwb3674vfr0b"},
        {"O", "ひとつ屋根の下2", "2-u9tlzr9756bt3uc0v"},
        {"P", "MajiでKoiする5秒前", "MajiKoi5-783gue6qz075azm5e"},
        {"Q", "パフィーdeルンバ", "de-jg4avhby1noc0d"},
        {"R", "そのスピードで", "d9juau41awczczp"},
        {"S", "-> $1.00 <-", "-> $1.00 <--"},
    };
    for (const auto& s : samples) {
        EXPECT_EQ(punycodeDecode(s.punycode), s.unicode) << s.name;
        if (std::string(s.name) == "I") {
            EXPECT_EQ(lower(punycodeEncode(s.unicode)), lower(s.punycode)) << s.name;
        } else {
            // Sample S has basic characters only, so its encoding is the text plus one closing
            // delimiter.
            EXPECT_EQ(punycodeEncode(s.unicode), s.punycode) << s.name;
        }
    }
}

TEST(Punycode, EncodesEmptyAndAsciiTexts) {
    EXPECT_EQ(punycodeEncode(""), "");
    // The delimiter is written even when no digits follow it, which is how a decoder knows that
    // abc is literal text and not digits.
    EXPECT_EQ(punycodeEncode("abc"), "abc-");
    EXPECT_EQ(punycodeDecode(""), "");
    EXPECT_EQ(punycodeDecode("abc-"), "abc");
    // A leading delimiter is skipped.
    EXPECT_EQ(punycodeDecode("-kva"), punycodeDecode("kva"));
}

TEST(Punycode, DecodingErrors) {
    // The last delimiter separates literal characters from digits, and the error depends on the
    // side: the same two bytes are reported as non-basic in front of it and as an invalid source
    // behind it. The long run of nines makes the decoded number too large before it ends.
    const struct {
        const char* punycode;
        const char* message;
    } cases[] = {
        {"\xC3\xA4-kva", "Punycode decoding: Non-basic code points in source string"},
        {"zz", "Punycode decoding: Invalid source string"},      // ends inside a number
        {"mller-kv!", "Punycode decoding: Invalid source string"},  // not a digit
        {"mller-\xC3\xA4", "Punycode decoding: Invalid source string"},
        {"99999999999", "Punycode decoding: Overflow"},
        {"ls8h", "Punycode decoding: Invalid source string"},  // U+1F4A9 does not fit 16 bits
        {"ib9b", "Punycode decoding: Invalid source string"},  // a lone surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(decodeError(c.punycode), c.message) << c.punycode;
}

TEST(Punycode, Labels) {
    EXPECT_EQ(labelToAscii("Example"), "Example");
    EXPECT_EQ(labelToAscii("müller"), "xn--mller-kva");
    // A label that needs encoding is put in lower case first, while the pure ASCII "Example" above
    // keeps its capital.
    EXPECT_EQ(labelToAscii("Müller"), "xn--mller-kva");
    EXPECT_EQ(labelToAscii(""), "");
    EXPECT_EQ(labelToUnicode("xn--mller-kva"), "müller");
    // The prefix is matched with its exact case, so "XN--" and "Xn--" labels come back undecoded.
    EXPECT_EQ(labelToUnicode("XN--mller-kva"), "XN--mller-kva");
    EXPECT_EQ(labelToUnicode("Xn--mller-kva"), "Xn--mller-kva");
    EXPECT_EQ(labelToUnicode("mller-kva"), "mller-kva");
    // Nothing follows the prefix, so the empty text is decoded, which gives an empty text.
    EXPECT_EQ(labelToUnicode("xn--"), "");
    EXPECT_THROW(labelToUnicode("xn--zz"), PunycodeException);
}

TEST(Punycode, ToUnicodeDomainConvertsOnlyTheDomain) {
    // The domain starts after the last "@": in "a@b@xn--mller-kva.de" the part "a@b" is left
    // alone, even where it looks like an encoded label. Empty labels between, before or after dots
    // are kept. On failure the output is the whole input unchanged, so a caller can still display
    // it.
    const struct {
        const char* input;
        bool ok;
        const char* output;
    } cases[] = {
        {"xn--mller-kva.de", true, "müller.de"},
        {"max.mustermann@xn--mller-kva.de", true, "max.mustermann@müller.de"},
        {"xn--mller-kva.x@y.xn--bcher-kva.example", true, "xn--mller-kva.x@y.bücher.example"},
        {"a@b@xn--mller-kva.de", true, "a@b@müller.de"},
        {"a..xn--mller-kva.", true, "a..müller."},
        {"XN--mller-kva.de", true, "XN--mller-kva.de"},
        {"", true, ""},
        {"user@xn--zz.de", false, "user@xn--zz.de"},
        {"user@\xFF.de", false, "user@\xFF.de"},
    };
    for (const auto& c : cases) {
        // The old content shows that output is replaced, not extended, and that it is also written
        // when the call fails.
        std::string output = "old";
        EXPECT_EQ(toUnicodeDomain(c.input, output), c.ok) << c.input;
        EXPECT_EQ(output, c.output) << c.input;
    }
}

TEST(Punycode, ToAsciiDomain) {
    // The part before the "@" stays in UTF-8, and each label is treated on its own: "Müller" is
    // lowered and encoded while "DE" keeps its capitals. Malformed UTF-8 on either side clears the
    // output, unlike toUnicodeDomain, which hands back its input.
    const struct {
        const char* input;
        bool ok;
        const char* output;
    } cases[] = {
        {"bücher.example", true, "xn--bcher-kva.example"},
        {"jörg@Müller.DE", true, "jörg@xn--mller-kva.DE"},
        {"Plain.Example", true, "Plain.Example"},
        {"b\xC3", false, ""},
        {"a@b\xC3.de", false, ""},
    };
    for (const auto& c : cases) {
        std::string output = "old";
        EXPECT_EQ(toAsciiDomain(c.input, output), c.ok) << c.input;
        EXPECT_EQ(output, c.output) << c.input;
    }
}

TEST(Punycode, RoundTripThroughTheDomainFunctions) {
    // All names are in lower case, because an encoded label would not get its capitals back. "ß"
    // must survive and not turn into "ss".
    for (const char* domain : {"straße.de", "ελληνικά.gr", "日本語.jp", "a.b.c"}) {
        std::string ascii, unicode;
        // ASSERT stops the test here, since the second conversion would have no valid input if the
        // first one failed.
        ASSERT_TRUE(toAsciiDomain(domain, ascii)) << domain;
        ASSERT_TRUE(toUnicodeDomain(ascii, unicode)) << domain;
        EXPECT_EQ(unicode, domain);
    }
}
