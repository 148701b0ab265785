/*
 * Tests the layer that lets generated rules work with a host that spells names differently. Names
 * are rewritten between the host's ":" and "." and the generated "__co" and "__pt", and
 * EBilanzIdentifierMap keeps one stored object for equal identifiers. EBilanzDaten translates
 * names on the way to the host's data, and EBilanzErgebnis does so when it passes findings to the
 * host; both work on a map given from outside. EBilanzMetaDatenartVZApp shows the host the meta
 * data under its own names.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/ebilanz/EBilanzDaten.h"
#include "runtime/ebilanz/EBilanzMeta.h"
#include "runtime/ebilanz/EBilanzNamen.h"
#include "runtime/meta/MetaKeys.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/ebilanz/EBilanzTestDatenart.h"

namespace {

using namespace dravelrules_51_0;

// The rewriting is purely textual, so it cannot be undone for a host name that already holds
// "__co" or "__pt". "x__coy" passes to the generated form unchanged but comes back as "x:y", which
// is why the expected return value has its own column.
TEST(EBilanzNamen, TranslationBothWays) {
  const struct {
    const char* host;
    const char* generated;
    const char* backToHost;
  } faelle[] = {
      {"a:b.c", "a__cob__ptc", "a:b.c"},
      {"de.gaap:bs.ass", "de__ptgaap__cobs__ptass", "de.gaap:bs.ass"},
      {"plain", "plain", "plain"},
      {"", "", ""},
      {"x__coy", "x__coy", "x:y"},  // no escaping
      {"p__ptq", "p__ptq", "p.q"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(EBilanzNamen::toGeneratedForm(f.host), f.generated) << f.host;
    EXPECT_EQ(EBilanzNamen::toHostForm(EBilanzNamen::toGeneratedForm(f.host)), f.backToHost) << f.host;
  }
}

// The checks compare addresses, not just contents: wrap() must return the very object stored
// earlier, whichever of the two spellings is passed in.
TEST(EBilanzIdentifierMap, OneGeneratedIdentifierPerHostIdentifier) {
  EBilanzIdentifierMap map;
  const RtExternalIdentifier host("a:b.c", {1, 2}, 0);
  const EBilanzIdentifier& generated = map.wrap(host);
  EXPECT_EQ(generated.getName(), "a__cob__ptc");
  EXPECT_EQ(generated.getIndices(), (std::vector<int>{1, 2}));
  EXPECT_EQ(generated.getFirstIndex(), 0);
  EXPECT_EQ(map.hostFormOf(host).getName(), "a:b.c");

  // Equal identifiers, and the runtime's own generated-form identifier, share the stored object.
  EXPECT_EQ(&map.wrap(RtExternalIdentifier("a:b.c", {1, 2}, 0)), &generated);
  EXPECT_EQ(&map.wrap(RtExternalIdentifier("a__cob__ptc", {1, 2}, 0)), &generated);
  EXPECT_EQ(&map.wrap(generated), &generated);
  // Name, indices and first index together make up the identity, so a shorter index list or
  // another first index gets an object of its own.
  EXPECT_NE(&map.wrap(RtExternalIdentifier("a:b.c", {1}, 0)), &generated);
  EXPECT_NE(&map.wrap(RtExternalIdentifier("a:b.c", {1, 2}, -2)), &generated);

  // The clone lives at another address, yet the map still finds its host form, so that lookup does
  // not depend on being given the stored object.
  std::unique_ptr<IIdentifier> kopie(generated.clone());
  EXPECT_EQ(kopie->getName(), "a__cob__ptc");
  EXPECT_EQ(map.hostFormOf(*kopie).getName(), "a:b.c");
}

TEST(EBilanzIdentifierOrder, NameThenIndicesThenFirstIndex) {
  const EBilanzIdentifierOrder less;
  // The values are chosen so that an earlier criterion outweighs a later one: b has smaller
  // indices than a but the greater name, and kurz has the first index 9 against 5 but the shorter
  // index list.
  const RtExternalIdentifier a("a", {1, 2}, 5), b("b", {0}, 0), kurz("a", {1}, 9), gleich("a", {1, 2}, 6);
  EXPECT_TRUE(less(a, b));
  EXPECT_TRUE(less(kurz, a));  // a proper prefix first
  EXPECT_TRUE(less(a, gleich));
  // An element must not be less than itself, as ordered containers require of their comparison.
  EXPECT_FALSE(less(a, a));
}

// Host data keyed by host names; records the findings it receives.
class HostSeite : public IDaten, public IErgebnis {
 public:
  // Indices are ignored here: the name alone selects the value, and an unknown name gives an empty
  // text.
  std::string getWert(const IIdentifier& id) const override {
    const auto found = werte.find(id.getName());
    return found == werte.end() ? "" : found->second;
  }
  // The brackets show that the text was made by the host, and the name inside shows which spelling
  // reached it.
  std::string toText(const IIdentifier& id) const override { return "<" + id.getName() + ">"; }
  // The caller owns the new iterator, which points into werte and so must not outlive this object.
  IDatenIterator* createIterator() const override { return new Iterator(*this); }

  void addInfo(const std::string&, const std::string& nr, const IIdentifier& id, const std::string&) override {
    record("Info", nr, id);
  }
  void addHinweis(const std::string&, const std::string& nr, const IIdentifier& id, const std::string&) override {
    record("Hinweis", nr, id);
  }
  void addFehler(const std::string&, const std::string& nr, const IIdentifier& id, const std::string&) override {
    record("Fehler", nr, id);
  }
  int getAnzahl() const override { return static_cast<int>(befunde.size()); }

  struct Befund {
    std::string art, nummer, name;
    // Kept only to compare addresses. It points to the caller's identifier and stays usable as
    // long as that object lives.
    const IIdentifier* identifier;
  };
  std::map<std::string, std::string> werte{{"a:b.c", "1"}, {"d.e", "2"}};
  std::vector<Befund> befunde;

 private:
  class Iterator : public IDatenIterator {
   public:
    explicit Iterator(const HostSeite& host) : it_(host.werte.begin()), end_(host.werte.end()) {}
    bool hasNext() const override { return it_ != end_; }
    void next() override { ++it_; }
    // The identifier is rebuilt in id_ on each call, so a reference returned earlier changes its
    // content once the iterator has moved on and this is called again. It must not be called when
    // hasNext() is false, since it reads the current map entry.
    const IIdentifier& getIdentifier() const override {
      id_ = RtExternalIdentifier(it_->first, std::vector<int>{1});
      return id_;
    }
    std::string getWert() const override { return it_->second; }

   private:
    std::map<std::string, std::string>::const_iterator it_, end_;
    mutable RtExternalIdentifier id_{"", std::vector<int>{}};
  };

  void record(const char* art, const std::string& nr, const IIdentifier& id) {
    befunde.push_back({art, nr, id.getName(), &id});
  }
};

TEST(EBilanzDaten, RuntimeReadsGeneratedNames) {
  HostSeite host;
  EBilanzIdentifierMap map;
  EBilanzDaten daten(host, map);
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("a__cob__ptc", std::vector<int>{1})), "1");
  EXPECT_EQ(daten.toText(RtExternalIdentifier("d__pte", std::vector<int>{1})), "<d.e>");

  std::unique_ptr<IDatenIterator> it(daten.createIterator());
  std::vector<std::string> namen;
  for (; it->hasNext(); it->next()) {
    namen.push_back(it->getIdentifier().getName() + "=" + it->getWert());
    // An identifier from the iterator can be passed straight back to getWert(), so names handed
    // out and names accepted use the same form.
    EXPECT_EQ(daten.getWert(it->getIdentifier()), it->getWert());
  }
  EXPECT_EQ(namen, (std::vector<std::string>{"a__cob__ptc=1", "d__pte=2"}));

  // The inner handler checks the message and then throws again, because EXPECT_THROW must still
  // see the exception leave the block.
  EXPECT_THROW(
      {
        try {
          daten.addWert(RtExternalIdentifier("a__cob__ptc", std::vector<int>{1}), "3");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "EBilanzDaten::addWert(): not allowed");
          throw;
        }
      },
      std::runtime_error);
}

// Findings go in under generated names and must arrive under the host's, through the method of the
// same kind. "Fehler1a:b.c" joins kind, number and name, so one comparison checks all three.
TEST(EBilanzErgebnis, FindingsReachTheHostWithItsNames) {
  HostSeite host;
  EBilanzIdentifierMap map;
  EBilanzErgebnis ergebnis(host, map);
  ergebnis.addFehler("/R", "1", RtExternalIdentifier("a__cob__ptc", std::vector<int>{1}), "m");
  ergebnis.addHinweis("/R", "2", RtExternalIdentifier("a__cob__ptc", std::vector<int>{1}), "m");
  ergebnis.addInfo("/R", "3", RtExternalIdentifier("d__pte", std::vector<int>{2}), "m");
  // Stops the test here if a finding is lost, since the lines below index the list.
  ASSERT_EQ(host.befunde.size(), 3u);
  EXPECT_EQ(host.befunde[0].art + host.befunde[0].nummer + host.befunde[0].name, "Fehler1a:b.c");
  EXPECT_EQ(host.befunde[1].art + host.befunde[1].nummer + host.befunde[1].name, "Hinweis2a:b.c");
  EXPECT_EQ(host.befunde[2].art + host.befunde[2].nummer + host.befunde[2].name, "Info3d.e");
  // Two findings on equal identifiers hand the host the same object.
  EXPECT_EQ(host.befunde[0].identifier, host.befunde[1].identifier);
  EXPECT_EQ(ergebnis.getAnzahl(), 3);
}

// The test data kind with a container and a field whose generated names carry "__co" and "__pt".
struct EBilanzDatenart {
  // Members are initialised in this order: the tables must exist before the model is built from
  // them, and app takes the model's address last. Destruction runs the other way, so the tables
  // outlive the model.
  krv_test::TestTabellen tabellen;
  MetaDatenartVZApp generiert{krv_test::mitEBilanzNamen(tabellen).build()};
  const MetaDatenartVZApp* app = &generiert;
};

// Searches the direct children only and returns the pointer held in the list, so results can be
// compared by address. The cast to a const reference reads the list without copying it.
const IMetaContainer* kind(const IMetaContainer& container, const std::string& name) {
  for (const IMetaContainer* c : boost::any_cast<const MetaContainerListe&>(container.getWert(KEY_ContainerListe))) {
    if (c->getName() == name) return c;
  }
  return nullptr;
}

TEST(EBilanzMetaDatenartVZApp, HostSeesItsOwnNames) {
  EBilanzDatenart datenart;
  const EBilanzMetaDatenartVZApp meta(*datenart.app);
  EXPECT_EQ(meta.getName(), datenart.app->getName());

  const MetaWert feldWert = meta.getWertParams(KEY_MetaFeld, {std::string("/Erkl/Allg/Kon:takt/Tel.fon")});
  // The value holds exactly this pointer type; any_cast throws if asked for another one.
  const IMetaFeld* feld = boost::any_cast<const IMetaFeld*>(feldWert);
  ASSERT_NE(feld, nullptr);
  EXPECT_EQ(feld->getName(), "Tel.fon");
  EXPECT_EQ(boost::any_cast<std::string>(feld->getWert(KEY_UniqueName)), "Tel.fon");
  EXPECT_EQ(boost::any_cast<std::string>(feld->getWert(KEY_PfadName)), "/Erkl/Allg/Kon:takt/Tel.fon");
  EXPECT_EQ(boost::any_cast<int>(feld->getWert(KEY_MaxLaenge)), 20);  // other keys forwarded
  // Lookup by unique name must give the same wrapper as lookup by path, not an equal second one.
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(meta.getWertParams(KEY_MetaFeldUnique, {std::string("Tel.fon")})), feld);

  const IMetaContainer* kontakt =
      boost::any_cast<const IMetaContainer*>(meta.getWertParams(KEY_MetaContainer, {std::string("/Erkl/Allg/Kon:takt")}));
  ASSERT_NE(kontakt, nullptr);
  EXPECT_EQ(kontakt->getName(), "Kon:takt");
  EXPECT_EQ(boost::any_cast<std::string>(kontakt->getWert(KEY_PfadName)), "/Erkl/Allg/Kon:takt");
  // Comparing the lists compares pointers, so the container must list the wrapper found above.
  EXPECT_EQ(boost::any_cast<const MetaFeldListe&>(kontakt->getWert(KEY_FelderListe)), (MetaFeldListe{feld}));

  // The same wrappers are reached by walking the container lists.
  const IMetaContainer* erkl = nullptr;
  for (const IMetaContainer* c : boost::any_cast<const MetaContainerListe&>(meta.getWert(KEY_ContainerListe))) {
    if (c->getName() == "Erkl") erkl = c;
  }
  ASSERT_NE(erkl, nullptr);
  const IMetaContainer* allg = kind(*erkl, "Allg");
  ASSERT_NE(allg, nullptr);
  EXPECT_EQ(kind(*allg, "Kon:takt"), kontakt);

  const IMetaContainer* pos = kind(*erkl, "Pos");
  ASSERT_NE(pos, nullptr);
  // Index fields come as a pointer to a list, unlike the field list above, which is held by value.
  const MetaFeldListe* indexFelder = boost::any_cast<const MetaFeldListe*>(pos->getWert(KEY_IndexFields));
  ASSERT_NE(indexFelder, nullptr);
  ASSERT_EQ(indexFelder->size(), 1u);
  EXPECT_EQ(indexFelder->front(),
            boost::any_cast<const IMetaFeld*>(meta.getWertParams(KEY_MetaFeld, {std::string("/Erkl/Pos/Bez")})));
  // Either no value or an empty list is accepted for a container without index fields. The empty()
  // test has to come first, because the cast would throw on a value that holds nothing.
  EXPECT_TRUE(allg->getWert(KEY_IndexFields).empty() ||
              boost::any_cast<const MetaFeldListe*>(allg->getWert(KEY_IndexFields))->empty());

  // Nothing of that name: a value of the null-pointer type.
  const MetaWert fehlt = meta.getWertParams(KEY_MetaFeld, {std::string("/Erkl/Allg/Fehlt")});
  // Such a value does not hold a null IMetaFeld pointer, so casting it to one would throw. A
  // caller has to look at the type before casting.
  EXPECT_EQ(fehlt.type(), typeid(std::nullptr_t));
  EXPECT_EQ(meta.getWertParams(KEY_MetaContainer, {std::string("/Fehlt")}).type(), typeid(std::nullptr_t));
}

TEST(EBilanzMetaDatenartVZApp, LookupsTakeExactlyOneParameter) {
  EBilanzDatenart datenart;
  const EBilanzMetaDatenartVZApp meta(*datenart.app);
  for (const std::string& key : {KEY_MetaFeld, KEY_MetaFeldUnique, KEY_MetaContainer}) {
    // Covers one parameter too few and one too many for each of the three keys.
    for (const MetaParameter& parameter : {MetaParameter{}, MetaParameter{std::string("a"), std::string("b")}}) {
      try {
        meta.getWertParams(key, parameter);
        // Reached only when the call did not throw; without it an accepted call would pass
        // unnoticed.
        ADD_FAILURE() << key << " accepted " << parameter.size() << " parameters";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Anzahl der Parameter muss 1 sein") << key;
      }
    }
  }
}

}  // namespace
