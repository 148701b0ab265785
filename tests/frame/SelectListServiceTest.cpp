/*
 * Checks the XML document that SelectListService builds from the open enumerations in the meta
 * data, for all fields or for a single one. Most cases run on small test tables in which three
 * fields are turned into open enumerations; one uses the real form. The second half replaces the
 * tables with hand-written stubs for data kind, container and field, because it needs a field that
 * has no path. Result code, document and recorded log texts are checked together, since an error
 * can still leave a partly written document.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/services/SelectListService.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "tests/fixtures/FormMeta.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/fixtures/TestTabellen.h"

namespace olva::krv2 {
namespace {

namespace rt = dravelrules_51_0;

// Each list of values ends with a null pointer, as no length is stored next to it.
constexpr const char* kOrtWerte[] = {"München", "Augsburg", nullptr};
constexpr const char* kBezWerte[] = {"Miete", nullptr};
constexpr rt::FormatParameterOffeneEnumeration kOrt{25, kOrtWerte};
constexpr rt::FormatParameterOffeneEnumeration kBez{99, kBezWerte};
// Has no list at all, not even an empty one. Such a field still counts as an open enumeration and
// must show up in the document without elements.
constexpr rt::FormatParameterOffeneEnumeration kOhneWerte{20, nullptr};

// The test data kind with three open enumerations, one of them without values.
krv_test::TestTabellen offeneEnumerationen() {
  krv_test::TestTabellen tabellen;
  // Only the address of the format is stored in the field, so it has to outlive the tables. The
  // constants above do, a local object would not.
  const auto offen = [&](const char* pfad, const rt::FormatParameterOffeneEnumeration& format) {
    rt::MetaFeldDefinition& feld = tabellen.feld(pfad);
    // Type and parameter are set together and from the same struct, so that the type always fits
    // what the pointer refers to.
    feld.formatTyp = rt::FormatParameterOffeneEnumeration::formatTyp;
    feld.formatParameter = &format;
  };
  // Marked in the reverse of the path order that the test for all lists expects, where Ort comes
  // first and ID last.
  offen("/Vorsatz/ID", kOhneWerte);
  offen("/Erkl/Pos/Bez", kBez);
  offen("/Erkl/Allg/Ort", kOrt);
  return tabellen;
}

class SelectListServiceTest : public SubstituteHostTest {
 protected:
  // The order of these members matters: the meta data is built from the tables and the service is
  // built on the meta data, and members are initialised in the order of their declaration.
  krv_test::TestTabellen tabellen_ = offeneEnumerationen();
  rt::MetaDatenartVZApp meta_ = tabellen_.build();
  SelectListService service_{meta_, nullptr};
  std::string document_;
};

TEST_F(SelectListServiceTest, AllListsSortedByPath) {
  ASSERT_EQ(service_.getSelectList("", document_), kOk);
  // Compared in full because the layout counts as well: CRLF line ends, tabs, and no line break
  // after the last tag. The lists are sorted by path, but the values keep their order from the
  // table, with München before Augsburg.
  EXPECT_EQ(document_,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<OlvaGetAuswahlListen xmlns=\"urn:olva:auswahllisten\">\r\n"
            "\t<AuswahlListe>\r\n\t\t<Feldkennung>/Erkl/Allg/Ort</Feldkennung>\r\n"
            "\t\t<ListenElement>München</ListenElement>\r\n\t\t<ListenElement>Augsburg</ListenElement>\r\n"
            "\t</AuswahlListe>\r\n"
            "\t<AuswahlListe>\r\n\t\t<Feldkennung>/Erkl/Pos/Bez</Feldkennung>\r\n"
            "\t\t<ListenElement>Miete</ListenElement>\r\n\t</AuswahlListe>\r\n"
            "\t<AuswahlListe>\r\n\t\t<Feldkennung>/Vorsatz/ID</Feldkennung>\r\n\t</AuswahlListe>\r\n"
            "</OlvaGetAuswahlListen>");
}

TEST_F(SelectListServiceTest, OneFieldByNameOrPath) {
  ASSERT_EQ(service_.getSelectList("Ort", document_), kOk);
  // The document repeats the key as it was asked for, the short name here and the full path
  // further down, and does not turn one into the other.
  EXPECT_NE(document_.find("<Feldkennung>Ort</Feldkennung>"), std::string::npos);
  EXPECT_EQ(document_.find("Bez"), std::string::npos);
  // Emptied between the calls so that the checks below see the next answer only.
  document_.clear();
  ASSERT_EQ(service_.getSelectList("/Erkl/Pos/Bez", document_), kOk);
  EXPECT_NE(document_.find("<Feldkennung>/Erkl/Pos/Bez</Feldkennung>"), std::string::npos);

  document_.clear();
  EXPECT_EQ(service_.getSelectList("Name", document_), kSelectListEmpty);  // a plain text field
  EXPECT_EQ(document_, "");
  // An unknown field gives the same code as a field that is no enumeration; the difference is
  // found in the log.
  EXPECT_EQ(service_.getSelectList("Fehlt", document_), kSelectListEmpty);
  EXPECT_EQ(document_, "");
  const auto recorded = texts();
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), "Keine Informationen zu Feld Fehlt gefunden."), recorded.end());
  EXPECT_NE(std::find(recorded.begin(), recorded.end(),
                      "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden."),
            recorded.end());
}

TEST_F(SelectListServiceTest, TheFormHasNoOpenEnumerations) {
  // With an empty key and nothing to list, the result is kSelectListEmpty and not a document with
  // an empty root.
  SelectListService form(formMeta(), nullptr);
  EXPECT_EQ(form.getSelectList("", document_), kSelectListEmpty);
  EXPECT_EQ(document_, "");
}

}  // namespace
}  // namespace olva::krv2

namespace olva::krv2 {
namespace {

// Meta data of one container with two fields, the second without a path.
class StubFeld final : public rt::IMetaFeld {
 public:
  // A null path leaves the key out of the map altogether, so asking for it yields the empty value,
  // just as for a key that was never known.
  StubFeld(const char* pfad, std::vector<std::string> werte) {
    if (pfad) werte_[rt::KEY_PfadName] = std::string(pfad);
    werte_[rt::KEY_Feldtyp] = std::string("NichtAbgeschlosseneEnumeration");
    werte_[rt::KEY_EnumerationWerte] = rt::TextListe(std::move(werte));
  }
  const std::set<std::string>& getAttributes() const override { return attribute_; }
  std::string getName() const override { return "feld"; }
  // Returns a reference, hence the empty member for keys that are not found; a temporary would be
  // gone before the caller could look at it.
  const rt::MetaWert& getWert(const std::string& key) const override {
    const auto found = werte_.find(key);
    return found == werte_.end() ? leer_ : found->second;
  }
  std::string getKennzahl(const std::vector<int>&, const std::string&) const override { return {}; }
  rt::MetaWert getWertParams(const std::string&, const rt::MetaParameter&) const override { return {}; }
  std::string getSachbereich(const std::vector<int>&, const std::string&) const override { return {}; }
  std::string convert(const std::string& value, const rt::DarstellungsOptionen*, bool,
                      const rt::IDefdatenSteuernummer*) const override {
    return value;
  }

 private:
  std::map<std::string, rt::MetaWert> werte_;
  std::set<std::string> attribute_;
  rt::MetaWert leer_;
};

class StubContainer final : public rt::IMetaContainer {
 public:
  // Holds pointers to the fields and does not own them, so the fields must live longer than the
  // container.
  explicit StubContainer(rt::MetaFeldListe felder) : felder_(std::move(felder)) {}
  const std::set<std::string>& getAttributes() const override { return attribute_; }
  std::string getName() const override { return "C"; }
  const rt::MetaWert& getWert(const std::string& key) const override { return key == rt::KEY_FelderListe ? felder_ : leer_; }
  rt::MetaWert getWertParams(const std::string&, const rt::MetaParameter&) const override { return {}; }

 private:
  rt::MetaWert felder_;
  std::set<std::string> attribute_;
  rt::MetaWert leer_;
};

class StubDatenart final : public rt::IMetaDatenartVZApp {
 public:
  // Offers a list with this single container, which is again only pointed to. Every key other than
  // the two handled in getWert() gives the empty value.
  explicit StubDatenart(const rt::IMetaContainer* container)
      : a12_(true), container_(rt::MetaContainerListe{container}) {}
  const std::set<std::string>& getAttributes() const override { return attribute_; }
  std::string getName() const override { return "Stub"; }
  const rt::MetaWert& getWert(const std::string& key) const override {
    if (key == rt::KEY_A12DV) return a12_;
    return key == rt::KEY_ContainerListe ? container_ : leer_;
  }
  rt::MetaWert getWertParams(const std::string&, const rt::MetaParameter&) const override { return {}; }

 private:
  rt::MetaWert a12_;
  rt::MetaWert container_;
  std::set<std::string> attribute_;
  rt::MetaWert leer_;
};

TEST_F(SelectListServiceTest, AFieldWithoutKeyEndsTheListAfterWritingWhatCameBefore) {
  // The faulty field stands between two good ones, to show both what is kept and what is no longer
  // written.
  const StubFeld first("/C/A", {"x"});
  const StubFeld withoutPath(nullptr, {"y"});
  const StubFeld after("/C/B", {"z"});
  const StubContainer container({&first, &withoutPath, &after});
  const StubDatenart meta(&container);
  SelectListService service(meta, nullptr);
  // Unlike the cases with nothing to list, this failure leaves text behind: the list of /C/A is
  // already in the document and /C/B never gets there. Callers must not take a non-empty document
  // as a sign of success.
  EXPECT_EQ(service.getSelectList("", document_), kInternalError);
  EXPECT_NE(document_.find("<Feldkennung>/C/A</Feldkennung>"), std::string::npos) << document_;
  EXPECT_EQ(document_.find("/C/B"), std::string::npos) << document_;
  const auto recorded = texts();
  // There is no path to name, so the log line has the word Feldkennung in its place.
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), "Keine Informationen zu Feld Feldkennung gefunden."),
            recorded.end());
}

}  // namespace
}  // namespace olva::krv2
