#pragma once

// A data store over the test data kind, or over a variant of it built from
// edited tables.

#include <memory>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/data/DataStore.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "tests/fixtures/TestDatenart.h"
#include "tests/fixtures/TestTabellen.h"

namespace krv_test {

// Holds a model built from tables (the model can be neither copied nor moved).
struct BuiltDatenart {
  explicit BuiltDatenart(TestTabellen& tables) : datenart(tables.build()) {}
  dravelrules_51_0::MetaDatenartVZApp datenart;
};

struct StoreFixture {
  // The test data kind as it is.
  StoreFixture()
      : meta(&testDatenart().getMetaDataValidierung()),
        display(meta->getDezimaltrenner(), mode.darstellungsOptionen, 2022),
        store(meta, &mode, &display) {}
  // A variant: the tables must outlive the store.
  explicit StoreFixture(TestTabellen& tables)
      : variant(std::make_unique<BuiltDatenart>(tables)),
        meta(&variant->datenart.getMetaDataValidierung()),
        display(meta->getDezimaltrenner(), mode.darstellungsOptionen, 2022),
        store(meta, &mode, &display) {}

  std::unique_ptr<BuiltDatenart> variant;
  const dravelrules_51_0::IMetaDataValidierung* meta;
  dravelrules_51_0::ValidierungsModus mode;
  dravelrules_51_0::DarstellungsInformation display;
  dravelrules_51_0::DataStore store;
};

}  // namespace krv_test
