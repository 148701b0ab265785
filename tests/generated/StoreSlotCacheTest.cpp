// The run's cache of the fixed slots answers as the controller does for the
// same key: read in one pass over the stored keys (a store of few keys) and
// slot by slot (the cache without the slots by node), on a store with values,
// empty texts and a faulty instance; and the store's bits of the nodes holding
// values, which the rules' first tests read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generated/Meta_olva_q71_2022.h"
#include "generated/rules/NodeBits.h"
#include "generated/rules/RefPlans.h"
#include "generated/rules/StoreSlotCache.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/execution/IValidatorIntern.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/execution/ValidationCommand.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "tests/fixtures/RecordingLogger.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::rules::FixedSlots;
using olva_q71_2022::rules::NodeBits;
using olva_q71_2022::rules::RefPlans;
using olva_q71_2022::rules::StoreSlotCache;

class NoRules : public IValidatorIntern {
 public:
  void initRules(MainValidatorController&) override {}
  void runRulesOfRegelart(MainValidatorController&, const ValidierungsModus&) override {}
};

class NoFindings : public IErgebnis {
 public:
  void addInfo(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
  void addHinweis(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
  void addFehler(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
  int getAnzahl() const override { return 0; }
};

// A store of the form with one instance of each of those fields (first
// occurrences), "!" stored as a faulty value, and a controller over it.
class StoreOf {
 public:
  explicit StoreOf(const std::vector<std::pair<const char*, const char*>>& values)
      : meta_(dynamic_cast<const olva_q71_2022::Meta_olva_q71_2022&>(*olva_q71_2022::Meta_olva_q71_2022::getInstance())),
        command_(noRules_, mode_, meta_.getMetaDataValidierung(), logger_) {
    DataStore& store = command_.getDataStore();
    store.setDaten(&noInput_);
    for (const auto& [name, text] : values) {
      const std::vector<int> indices(meta_.getMetaDataValidierung().getFeldMaxIndices(name).size(), 1);
      const RtInternalIdentifier id(name, indices, -2);
      store.storeValue(id, text, text);
      if (std::string(text) == "!") store.markFaulty(id);
    }
    controller_.emplace(result_, store, command_.getValidationLogger(), command_.getModus(),
                        meta_.getMetaDataValidierung(), command_);
  }
  DataStore& store() { return command_.getDataStore(); }
  MainValidatorController& controller() { return *controller_; }

 private:
  const olva_q71_2022::Meta_olva_q71_2022& meta_;
  NoRules noRules_;
  ValidierungsModus mode_;
  krv_test::RecordingLogger logger_{false};
  ValidationCommand command_;
  const DatenImpl noInput_;
  NoFindings result_;
  std::optional<MainValidatorController> controller_;
};

}  // namespace

TEST(StoreSlotCache, FixedSlotsReadAtOnceOrOneByOneAnswerAsTheController) {
  // Fields the rules name one instance of: values, an empty text, a faulty one.
  StoreOf form({{"E3009201", "1234.50"}, {"E3006001", "-7"}, {"E3200902", ""},
                {"E3201001", "DE02120300000000202051"}, {"E3300301", "!"}});
  DataStore& store = form.store();
  // The node bits of the store say which nodes hold a value (here in more than one word).
  ASSERT_EQ(store.nodesHoldingValues().size(), store.getLayout().nodeCount());
  const NodeBits bits(store.nodesHoldingValues(), NodeBits::kWords);
  std::set<std::size_t> words;
  for (std::size_t node = 0; node < 64 * bits.size(); ++node) {
    const bool bit = (bits.data()[node / 64] >> node % 64 & 1u) != 0;
    ASSERT_EQ(bit, store.holdsValuesOf(static_cast<int>(node))) << node;
    if (bit) words.insert(node / 64);
  }
  EXPECT_GE(words.size(), 2u);
  MainValidatorController& controller = form.controller();
  const RefPlans& plans = RefPlans::ofRuleTable();
  ASSERT_GE(store.getStoredKeys().size(), 4u);
  ASSERT_LE(store.getStoredKeys().size(), plans.slotCount());  // few keys: the pass is taken
  for (const FixedSlots& fixed : {plans.fixedSlots(), FixedSlots{}}) {
    StoreSlotCache cache(controller, fixed);
    std::size_t stored = 0;
    for (std::size_t slot = 0; slot < plans.slotCount(); ++slot) {
      const FieldKey& key = plans.key(static_cast<std::int16_t>(slot));
      for (const bool groups : {false, true}) {
        ASSERT_EQ(cache.fieldState(slot, key, groups), controller.getFieldState(key, groups)) << slot;
      }
      const KRVString text = cache.string(slot, key);
      const KRVString expected = controller.getString(key);
      ASSERT_EQ(text.getText(), expected.getText()) << slot;
      ASSERT_EQ(text.isAbsent(), expected.isAbsent()) << slot;
      ASSERT_EQ(text.isEmpty(), expected.isEmpty()) << slot;
      stored += store.hasValue(key) ? 1 : 0;
    }
    EXPECT_EQ(stored, store.getStoredKeys().size());  // every value is a fixed slot's
    EXPECT_EQ(cache.storedBits(), nullptr);  // a faulty instance: its slot is not usable
  }
}

// The bits of the fixed slots holding a value are those whose field state is
// filled (an empty text among them), read in the one pass; slots looked up
// one by one and stores with a faulty instance give none.
TEST(StoreSlotCache, StoredBitsAreTheFilledFixedSlots) {
  StoreOf form({{"E3009201", "1234.50"}, {"E3006001", "-7"}, {"E3200902", ""}, {"E3201001", "DE02"}});
  const RefPlans& plans = RefPlans::ofRuleTable();
  ASSERT_LE(plans.slotCount(), StoreSlotCache::kSlots);
  StoreSlotCache oneByOne(form.controller(), FixedSlots{});
  EXPECT_EQ(oneByOne.storedBits(), nullptr);
  for (const bool bitsFirst : {true, false}) {
    StoreSlotCache cache(form.controller(), plans.fixedSlots());
    if (!bitsFirst) {
      for (std::size_t slot = 0; slot < plans.slotCount(); ++slot) cache.fieldState(slot, plans.key(static_cast<std::int16_t>(slot)), false);
    }
    const std::uint64_t* bits = cache.storedBits();
    ASSERT_NE(bits, nullptr);
    std::size_t set = 0;
    for (std::size_t slot = 0; slot < StoreSlotCache::kSlots; ++slot) {
      const bool bit = (bits[slot / 64] >> slot % 64 & 1u) != 0;
      const bool filled = slot < plans.slotCount() &&
                          form.controller().getFieldState(plans.key(static_cast<std::int16_t>(slot)), false) == 0;
      ASSERT_EQ(bit, filled) << slot;
      set += bit ? 1 : 0;
    }
    EXPECT_EQ(set, 4u);
  }
}

// Bytes to bits: any nonzero byte sets its node's bit, the bits of words past
// the bytes and of nodes past the last byte are clear, and words past the
// ones asked for are not built.
TEST(NodeBits, EveryNonzeroByteSetsItsNodesBit) {
  struct Case {
    std::size_t nodes;
    std::vector<std::pair<std::size_t, std::uint8_t>> set;  // node and byte
    std::size_t words;
  };
  const Case cases[] = {
      {0, {}, 4},
      {7, {{0, 1}, {6, 1}}, 1},
      {9, {{7, 1}, {8, 2}}, 2},
      {64, {{63, 255}}, 1},
      {65, {{63, 1}, {64, 1}}, 2},
      {300, {{0, 1}, {128, 0x80}, {191, 1}, {255, 1}, {256, 1}, {299, 1}}, 8},
      {300, {{0, 1}, {128, 1}, {299, 1}}, 2},
      {1000, {{511, 1}, {512, 1}}, 20},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes(c.nodes, 0);
    for (const auto& [node, byte] : c.set) bytes[node] = byte;
    const NodeBits bits(bytes, c.words);
    ASSERT_EQ(bits.size(), std::min(c.words, NodeBits::kWords)) << c.nodes;
    for (std::size_t node = 0; node < 64 * bits.size(); ++node) {
      const bool expected = node < bytes.size() && bytes[node] != 0;
      EXPECT_EQ((bits.data()[node / 64] >> node % 64 & 1u) != 0, expected) << c.nodes << " " << node;
    }
  }
}
