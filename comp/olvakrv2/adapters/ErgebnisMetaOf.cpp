/*
 * Copies the meta data's container tree, depth first, into a plain ErgebnisMeta. ergebnisMetaOf
 * starts at the top containers and containerOf recurses through the children, returning the nodes
 * while it adds the line numbers of every level to one shared map. ErgebnisMetaCache runs this
 * once and makes concurrent first callers wait for the result.
 */
#include "comp/olvakrv2/adapters/ErgebnisMetaOf.h"

#include "comp/olvakrv2/data/MetaAccess.h"

namespace olva::krv2 {
namespace rt = dravelrules_51_0;

namespace {

ErgebnisMeta::Container containerOf(const rt::IMetaContainer& container, ErgebnisMeta& meta) {
  ErgebnisMeta::Container out;
  out.name = container.getName();
  if (const rt::MetaFeldListe* indexFelder = metaListOrNull<rt::MetaFeldListe>(container, rt::KEY_IndexFields)) {
    for (const rt::IMetaFeld* feld : *indexFelder) {
      if (feld == nullptr) continue;
      const std::string* pfad = metaTextOrNull(*feld, rt::KEY_PfadName);
      const std::string* name = metaTextOrNull(*feld, rt::KEY_Name);
      const std::string* sValue = metaTextOrNull(*feld, rt::KEY_SValue);
      out.indexFelder.push_back({pfad ? *pfad : std::string(), name ? *name : std::string(),
                                 sValue ? std::optional<std::string>(*sValue) : std::nullopt});
    }
  }
  if (const rt::MetaFeldListe* felder = metaListOrNull<rt::MetaFeldListe>(container, rt::KEY_FelderListe)) {
    for (const rt::IMetaFeld* feld : *felder) {
      const std::string* zeile = feld ? metaTextOrNull(*feld, rt::KEY_VordruckZeilennummer) : nullptr;
      if (zeile == nullptr) continue;
      // emplace keeps the first entry of a key: where fields of two containers share a name, the
      // one met first gives the line number, and a container's own fields come before its
      // children's.
      if (const std::string* pfad = metaTextOrNull(*feld, rt::KEY_PfadName)) meta.vordruckZeilennummern.emplace(*pfad, *zeile);
      if (const std::string* name = metaTextOrNull(*feld, rt::KEY_Name)) meta.vordruckZeilennummern.emplace(*name, *zeile);
    }
  }
  if (const rt::MetaContainerListe* kinder = metaListOrNull<rt::MetaContainerListe>(container, rt::KEY_ContainerListe)) {
    for (const rt::IMetaContainer* kind : *kinder) {
      if (kind) out.container.push_back(containerOf(*kind, meta));
    }
  }
  return out;
}

}  // namespace

ErgebnisMeta ergebnisMetaOf(const rt::IMetaDatenartVZApp& meta) {
  ErgebnisMeta out;
  // The pointer form of any_cast gives null for an empty value or another type instead of
  // throwing; a12 is false then.
  const bool* a12 = boost::any_cast<bool>(&meta.getWert(rt::KEY_A12DV));
  out.a12 = a12 != nullptr && *a12;
  if (const rt::MetaContainerListe* top = metaListOrNull<rt::MetaContainerListe>(meta, rt::KEY_ContainerListe)) {
    for (const rt::IMetaContainer* container : *top) {
      if (container) out.container.push_back(containerOf(*container, out));
    }
  }
  return out;
}

const ErgebnisMeta& ErgebnisMetaCache::get(const rt::IMetaDatenartVZApp& meta) {
  // If the read throws, the flag stays unset and the next call tries again; after a success the
  // argument is no longer looked at.
  std::call_once(read_, [&] { meta_ = ergebnisMetaOf(meta); });
  return *meta_;
}

}  // namespace olva::krv2
