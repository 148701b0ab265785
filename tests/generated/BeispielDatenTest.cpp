// Structural checks of the sample payloads under examples/: every leaf is a
// field of the table that input data may carry, and elements appear in the
// order the kXML writer produces, so that writing a sample back yields its
// compact form.

#include "generated/MetaTabellen_olva_q71_2022.h"

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace dravelrules_51_0;
using namespace olva_q71_2022;
namespace xc = XERCES_CPP_NAMESPACE;

// One parsed element, which owns its children. The text stays in UTF-16 so that it can be compared
// with u"" literals; for a group it also collects the white space between the children.
struct Element {
    std::string name;
    std::map<std::string, std::string> attribute;
    std::u16string text;
    std::vector<std::unique_ptr<Element>> kinder;
    // An element without children is a leaf even if it has no text, so an empty group would be
    // looked up among the fields.
    bool istBlatt() const { return kinder.empty(); }
};

// Converts zero-terminated UTF-16 to UTF-8; null gives an empty string. Looking at s[1] stays
// within the string, because the terminator at the latest ends the test for a pair.
std::string utf8(const XMLCh* s) {
    std::string out;
    for (; s != nullptr && *s != 0; ++s) {
        char32_t c = *s;
        if (c >= 0xD800 && c <= 0xDBFF && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
            // Joins a surrogate pair and steps over its second half. D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (*++s - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes: U+00DF gives C3 9F.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes: U+20AC gives E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Four bytes: U+1F600 gives F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Builds the element tree from the parser's events. wurzel owns the tree, and offen_ is the stack
// of elements not yet closed, innermost last. Its plain pointers stay valid while the tree grows,
// because moving a unique_ptr does not move the element it owns.
class BaumHandler : public xc::DefaultHandler {
public:
    std::unique_ptr<Element> wurzel;

    void startElement(const XMLCh*, const XMLCh* localname, const XMLCh*, const xc::Attributes& attrs) override {
        auto e = std::make_unique<Element>();
        e->name = utf8(localname);
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) e->attribute[utf8(attrs.getLocalName(i))] = utf8(attrs.getValue(i));
        // Taken before the move, after which e is empty.
        Element* roh = e.get();
        if (offen_.empty()) {
            wurzel = std::move(e);
        } else {
            offen_.back()->kinder.push_back(std::move(e));
        }
        offen_.push_back(roh);
    }
    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override { offen_.pop_back(); }
    void characters(const XMLCh* chars, const XMLSize_t length) override {
        // The parser may deliver one text in several pieces, so each is appended; assigning would
        // keep just the last one.
        offen_.back()->text.append(reinterpret_cast<const char16_t*>(chars), length);
    }
    // Malformed XML thus leaves parse() as a std::runtime_error with a UTF-8 message that the test
    // framework can print.
    void fatalError(const xc::SAXParseException& e) override { throw std::runtime_error(utf8(e.getMessage())); }

private:
    std::vector<Element*> offen_;
};

// Reads in binary mode so that the parser receives the bytes unchanged. A missing file throws here
// and does not turn up later as an empty document.
std::string dateiInhalt(const std::string& name) {
    std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing sample " + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Xerces must be initialised before the call, which the fixture does for the whole suite.
std::unique_ptr<Element> lies(const std::string& name) {
    const std::string bytes = dateiInhalt(name);
    std::unique_ptr<xc::SAX2XMLReader> parser(xc::XMLReaderFactory::createXMLReader());
    // The parser checks well-formedness only; the structure is compared with the tables
    // afterwards. Namespace processing is on because the handler uses local names. No external DTD
    // or entity is loaded, so the result depends on the sample alone.
    parser->setFeature(xc::XMLUni::fgSAX2CoreValidation, false);
    parser->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
    parser->setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    parser->setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
    BaumHandler handler;
    parser->setContentHandler(&handler);
    parser->setErrorHandler(&handler);
    // The source refers to bytes without copying, so the string has to live until parse() is done.
    xc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "sample");
    parser->parse(quelle);
    // A member is not moved implicitly on return, and a unique_ptr cannot be copied.
    return std::move(handler.wurzel);
}

// Makes the generated tables searchable by path and records each entry's place. Fields and
// containers are numbered separately, each from 0, so their positions must not be compared with
// each other.
struct Tabellen {
    std::map<std::string, const MetaFeldDefinition*> felder;  // by path
    std::map<std::string, int> feldPosition, containerPosition;
    std::map<std::string, int> maxIndex;
    Tabellen() {
        int i = 0;
        // Both tables end with an entry whose path is null.
        for (const MetaFeldDefinition* f = META_FELD_TABELLE[0]; f->pfadName != nullptr; ++f, ++i) {
            felder[f->pfadName] = f;
            feldPosition[f->pfadName] = i;
        }
        i = 0;
        for (const MetaContainerDefinition* c = META_CONTAINER_TABELLE; c->pfad != nullptr; ++c, ++i) {
            containerPosition[c->pfad] = i;
            maxIndex[c->pfad] = c->maxIndex;
        }
    }
};

const Tabellen& tabellen() {
    static const Tabellen t;
    return t;
}

// Leaves by path and occurrence, e.g. "/FV/Aufst_aller_vertr_Unt/Einz[2]/E3300204".
using Blaetter = std::map<std::string, std::u16string>;

// Checks one group and its descendants; collects the leaves.
void pruefeGruppe(const Element& gruppe, const std::string& pfad, const std::string& instanz, Blaetter& blaetter) {
    const Tabellen& t = tabellen();
    // Fields have to come before sub-groups, and this flag marks the change. letztePosition serves
    // both parts in turn; -1 lets the entry at position 0 pass.
    bool gruppeGesehen = false;
    int letztePosition = -1;
    std::string letzteGruppe;
    // Counts within this one instance of the group, so numbering starts again at 1 in the next
    // instance of the parent.
    std::map<std::string, int> anzahl;
    for (const auto& kind : gruppe.kinder) {
        const std::string kindPfad = pfad + "/" + kind->name;
        SCOPED_TRACE(kindPfad);
        if (kind->istBlatt()) {
            EXPECT_FALSE(gruppeGesehen) << "field after a sub-group";
            const auto feld = t.felder.find(kindPfad);
            // Guards the use of the iterator below. A failed ASSERT leaves only this call, and an
            // outer call carries on with its next child, so the tests wrap the whole check in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_NE(feld, t.felder.end()) << "not a field of the table";
            // Held as a std::string so that the comparisons look at the characters and not at
            // pointers.
            const std::string ek = feld->second->eingefuegtKennzeichen;
            EXPECT_TRUE(ek != "J" && ek != "P") << "input may not carry a field marked " << ek;
            EXPECT_FALSE(feld->second->transientField);
            const int position = t.feldPosition.at(kindPfad);
            // Strictly greater catches a wrong order and a repetition alike: positions 4, 7, 7
            // fail at the third field.
            EXPECT_GT(position, letztePosition) << "field out of table order or repeated";
            letztePosition = position;
            // Stored under the path with occurrence numbers; under kindPfad, repeated groups would
            // overwrite each other's values.
            blaetter[instanz + "/" + kind->name] = kind->text;
        } else {
            const auto container = t.containerPosition.find(kindPfad);
            ASSERT_NE(container, t.containerPosition.end()) << "not a container of the table";
            // Containers have their own numbering. Without the reset, a last field at 40 would
            // make a group at 12 look out of order.
            if (!gruppeGesehen) letztePosition = -1;
            gruppeGesehen = true;
            const int n = ++anzahl[kind->name];
            // The order is tested at the first occurrence, since a repetition has the same
            // position and could not be greater.
            if (n == 1) {
                EXPECT_GT(container->second, letztePosition) << "group out of table order";
                letztePosition = container->second;
            } else {
                // For the sequence A, B, A the third group has n = 2 while the last name is B, so
                // it fails.
                EXPECT_EQ(letzteGruppe, kind->name) << "repeated group not kept together";
                EXPECT_LE(n, t.maxIndex.at(kindPfad));
            }
            letzteGruppe = kind->name;
            // A repeatable group gets its number even if it occurs once, as in "Einz[1]", so the
            // key does not depend on how many follow. A group with a maximum of 1 gets none unless
            // it is repeated against the rule; the number then keeps its leaves apart.
            const std::string kindInstanz = instanz + "/" + kind->name + (n > 1 || t.maxIndex.at(kindPfad) > 1 ? "[" + std::to_string(n) + "]" : "");
            EXPECT_TRUE(kind->attribute.empty());
            // The path without numbers finds table entries, the one with numbers names the
            // results.
            pruefeGruppe(*kind, kindPfad, kindInstanz, blaetter);
        }
    }
}

void pruefeBeispiel(const std::string& datei, Blaetter& blaetter) {
    SCOPED_TRACE(datei);
    const std::unique_ptr<Element> q71 = lies(datei);
    EXPECT_EQ(q71->name, META_KOPF.kXMLRootElementName);
    // Comparing the whole map also rejects any attribute besides the version.
    EXPECT_EQ(q71->attribute, (std::map<std::string, std::string>{{"version", META_KOPF.appVersion}}));
    // The root element takes no part in paths; its children are the roots.
    int letzteWurzel = -1;
    for (const auto& wurzel : q71->kinder) {
        const std::string pfad = "/" + wurzel->name;
        SCOPED_TRACE(pfad);
        const auto position = tabellen().containerPosition.find(pfad);
        ASSERT_NE(position, tabellen().containerPosition.end());
        // Strictly greater means a root may be absent but not repeated, so its path can serve as
        // instance path without a number.
        EXPECT_GT(position->second, letzteWurzel) << "roots out of order or repeated";
        letzteWurzel = position->second;
        pruefeGruppe(*wurzel, pfad, pfad, blaetter);
    }
}

// Xerces is started once before the first test of the suite and shut down after the last. The
// parser objects are local to lies(), so none is left when Terminate runs.
class BeispielDaten : public ::testing::Test {
protected:
    static void SetUpTestSuite() { xc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xc::XMLPlatformUtils::Terminate(); }
};

TEST_F(BeispielDaten, CompleteReturnIsInWriterOrderWithAllowedValuesOnly) {
    Blaetter blaetter;
    // An ASSERT inside the helper leaves only the helper. This wrapper ends the test as well, so
    // the expectations below do not work on an incomplete map.
    ASSERT_NO_FATAL_FAILURE(pruefeBeispiel("USt2A_2022_vollstaendig.xml", blaetter));
    const std::set<int> erlaubt(ZULAESSIGE_ZEICHEN.begin(), ZULAESSIGE_ZEICHEN.end());
    for (const auto& [pfad, wert] : blaetter) {
        EXPECT_FALSE(wert.empty()) << pfad;
        for (char16_t c : wert) EXPECT_TRUE(erlaubt.count(c)) << pfad << " holds U+" << std::hex << int(c);
    }
    // The three businesses of annex FV; the main form says it represents them.
    EXPECT_TRUE(blaetter.count("/FV/Aufst_aller_vertr_Unt/Einz[3]/E3300204"));
    EXPECT_FALSE(blaetter.count("/FV/Aufst_aller_vertr_Unt/Einz[4]/E3300201"));
    EXPECT_EQ(blaetter.at("/USt2A/Allg/Fiskalvertr/E3001801"), u"1");
    // rfind with position 0 can match only at the start, so this says that no leaf lies below /UN.
    for (const auto& [pfad, wert] : blaetter) EXPECT_NE(pfad.rfind("/UN/", 0), 0u) << pfad;
}

// The faulty return is the complete one with exactly these values changed;
// the formal check reports each with the key given.
struct FormalerFehler {
    const char* blatt;
    const char16_t* wert;
    const char* schluessel;
};
// The faults are in the values alone: names and order stay intact, so the faulty return still
// passes pruefeBeispiel. A number in a path picks one occurrence, as Einz[2] does. The empty value
// stands for an element that is present without text, not for a missing one.
const FormalerFehler ERWARTETE_FORMALE_FEHLER[] = {
    {"/USt2A/Allg/Unternehmen/E3000901", u" Isarhafen Fiskalvertretung GmbH", "fuehrendesBlank"},
    {"/USt2A/Allg/Unternehmen/Adr/E3001101", u"Leopold\u00A0straße", "ZeichenNichtImZeichensatz"},
    {"/USt2A/Allg/Unternehmen/Kontakt/E3001301", u"", "feldLeer"},
    {"/USt2A/Allg/Best_Art/E3002203", u"4", "stringFalschesMuster"},
    {"/USt2A/Umsaetze/Ums_allg/E3003304", u"78375", "zahlOhneDezimalTrenner"},
    {"/USt2A/Umsaetze/Ums_erm/E3004401", u"38200,50", "zahlHatDezimalTrenner"},
    {"/USt2A/Abz_VoSt/E3006201", u"31.287,45", "zahlHatUngueltigeZeichen"},
    {"/FV/Aufst_aller_vertr_Unt/Einz[2]/E3300204", u"+96400", "zahlMitPlus"},
    {"/Vorsatz/Zeitraum", u"22", "stringZuKurz"},
    {"/Vorsatz/AbsPlz", u"8080", "stringFalschesMuster"},
};

// Puts the expected faults into the complete return and then compares both maps as a whole. A
// further changed value, a missing leaf or an additional one therefore fails too.
TEST_F(BeispielDaten, FaultyReturnDiffersFromTheCompleteOneOnlyInItsFaults) {
    Blaetter vollstaendig, fehlerhaft;
    ASSERT_NO_FATAL_FAILURE(pruefeBeispiel("USt2A_2022_vollstaendig.xml", vollstaendig));
    ASSERT_NO_FATAL_FAILURE(pruefeBeispiel("USt2A_2022_formale_fehler.xml", fehlerhaft));
    for (const FormalerFehler& f : ERWARTETE_FORMALE_FEHLER) {
        SCOPED_TRACE(f.blatt);
        ASSERT_TRUE(fehlerhaft.count(f.blatt));
        EXPECT_EQ(fehlerhaft.at(f.blatt), f.wert);
        // Checked first because operator[] would silently add a leaf for a mistyped path.
        ASSERT_TRUE(vollstaendig.count(f.blatt));
        vollstaendig[f.blatt] = f.wert;
    }
    EXPECT_EQ(fehlerhaft, vollstaendig);
}

}  // namespace
