/*
 * Compares two ways of finding a field or container in the form's meta data, the typed lookup and
 * the one by key, and expects the very same object from both, since the pointers themselves are
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/olvakrv2/data/MetaAccess.h"
#include "generated/Meta_olva_q71_2022.h"

namespace olva::krv2 {
namespace {

namespace rt = dravelrules_51_0;

template <class Entity>
const Entity* keyed(const rt::IMetaDatenartVZApp& meta, const std::string& key, const std::string& text) {
  // An empty answer becomes a null pointer, so for an unknown text both lookups have to answer
  // null. A value of another type makes any_cast throw.
  const rt::MetaWert wert = meta.getWertParams(key, {rt::MetaWert(text)});
  return wert.empty() ? nullptr : boost::any_cast<const Entity*>(wert);
}

// The frame's lookups go to the runtime's model behind the form's meta data
// and answer exactly what the keyed lookups answer.
TEST(MetaAccess, TypedLookupsAnswerAsTheKeyedOnes) {
  const rt::IMetaDatenartVZApp& meta = *olva_q71_2022::Meta_olva_q71_2022::getInstance();
  ASSERT_NE(meta.getTypedModel(), nullptr);
  const rt::MetaDatenartVZApp& model = *meta.getTypedModel();
  std::vector<std::string> texts = {"", "/", "Unbekannt", "/USt2A", "/USt2A/Allg", "/FV/Aufst_aller_vertr_Unt/Einz",
                                    "/Vorsatz", "/Gibt/Es/Nicht"};
  // Every field is asked for by its path and by its bare name.
  for (std::size_t i = 0; i < model.getFeldAnzahl(); ++i) {
    texts.emplace_back(model.getFeld(i).getPfad());
    texts.push_back(model.getFeld(i).getName());
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(metaFeld(meta, text), keyed<rt::IMetaFeld>(meta, rt::KEY_MetaFeld, text)) << text;
    EXPECT_EQ(metaContainer(meta, text), keyed<rt::IMetaContainer>(meta, rt::KEY_MetaContainer, text)) << text;
  }
}

}  // namespace
}  // namespace olva::krv2
