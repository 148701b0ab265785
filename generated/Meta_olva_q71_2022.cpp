/*
 * Assembles the model in a fixed order: the tables first, then writer, reader and permitted
 * characters, which are attached to the model already built.
 */
#include "generated/Meta_olva_q71_2022.h"

#include <memory>

#include "generated/MetaTabellen_olva_q71_2022.h"
#include "runtime/xml/KXMLReader.h"
#include "runtime/xml/KXMLWriter.h"

namespace olva_q71_2022 {

using namespace dravelrules_51_0;

Meta_olva_q71_2022::Meta_olva_q71_2022() : model_(META_KOPF, META_FELD_TABELLE, META_CONTAINER_TABELLE, nullptr) {
  // The writer reads "A12DV" of the model just built.
  model_.setXMLWriter(std::make_unique<KXMLWriter>(model_));
  IMetaDataValidierung& meta = model_.getMetaDataValidierung();
  auto reader = std::make_unique<KXMLReader>("Q71", "", false, "", false, false);
  // Must come before the std::move below, which leaves reader null.
  reader->useStoreLayoutOf(meta);
  model_.setXMLReader(std::move(reader));
  meta.setZulaessigeZeichen(ZulaessigeZeichen(ZULAESSIGE_ZEICHEN.begin(), ZULAESSIGE_ZEICHEN.end()));
  meta.setZulaessigeZeichenfolgen(TrieNode());
}

// Initialization of the static local is thread-safe, so concurrent first callers wait for one
// build.
const IMetaDatenartVZApp* Meta_olva_q71_2022::getInstance() {
  static const Meta_olva_q71_2022 instance;
  return &instance;
}

}  // namespace olva_q71_2022
