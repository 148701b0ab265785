/*
 * Tests two checking steps for a data block and two format checks for identifiers. The steps
 * answer through process with a result code, and leave details as host errors in the collector or
 * as log lines. Every row of the step tables gets a new KRVDaten, so no value passes from one row
 * to the next. The format checks are plain functions and need no fixture.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/checks/BlockChecks.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "tests/fixtures/FrameStepTest.h"

namespace olva::krv2 {
namespace {

class BlockChecksTest : public FrameStepTest {
 protected:
  void SetUp() override {
    FrameStepTest::SetUp();
    block_ = &giveBlocks({"T1"}).getNutzdatenblock(0);
  }
  std::int32_t run(INutzdatenProcessingStep& step) { return step.process(control(), *block_, context_, collector_); }

  KRVDaten* block_ = nullptr;
};

TEST_F(BlockChecksTest, ZusatzInfoMustNotBeginWithTheMappingMark) {
  // The mark counts at the very start alone, so "a#!" passes. One marked entry is enough to refuse
  // the block, even behind a good one such as "x".
  const struct {
    std::vector<std::string> infos;
    std::int32_t expected;
  } cases[] = {
      {{}, kOk}, {{"#"}, kOk}, {{"#?"}, kOk}, {{"a#!"}, kOk}, {{"#!"}, kUnreadable}, {{"x", "#!Q71"}, kUnreadable},
  };
  CheckNdhZusatzInfo step;
  for (const auto& c : cases) {
    KRVDaten fresh;
    for (const auto& info : c.infos) fresh.addZusatzInfo(info);
    EXPECT_EQ(step.process(control(), fresh, context_, collector_), c.expected) << testing::PrintToString(c.infos);
  }
  EXPECT_TRUE(logged(kLogError,
                     "In einem NutzdatenHeader beginnt der Inhalt eines Zusatz/Info-Elements mit der Zeichenfolge "
                     "\"#!\"."));
}

TEST_F(BlockChecksTest, AuthenticationFieldAgainstTheRequest) {
  const KRVIdentifier field("/Vorsatz/Authentifizierung", {1, 1});
  // The field must hold a value exactly when the request is authenticated. A missing or blank
  // value then gives 10442, and a value without authentication gives 10441.
  const struct {
    bool authenticated;
    const char* value;  // null: no value
    std::vector<int> hostErrors;
  } cases[] = {
      {true, "X", {}}, {true, nullptr, {10442}}, {true, " \t\r\n", {10442}}, {false, nullptr, {}}, {false, "X", {10441}},
  };
  // Built once while the option changes with each row, so the step has to read the option during
  // process and not in its constructor.
  CheckAuthentification step(field);
  for (const auto& c : cases) {
    // Without the reset, the errors of earlier rows would still be in hostErrorCodes().
    collector_ = {};
    KRVDaten fresh;
    fresh.setNutzdatenTicket("T9");
    if (c.value) fresh.addWert(field, c.value);
    options().authenticated = c.authenticated;
    EXPECT_EQ(step.process(control(), fresh, context_, collector_), c.hostErrors.empty() ? kOk : kErrorsFound);
    EXPECT_EQ(hostErrorCodes(), c.hostErrors);
  }
  // Reads the error left by the last row, so that row must be one that fails. The ticket comes
  // from the block.
  EXPECT_EQ(collector_.hostErrors().at(0).ticket, "T9");
  // These errors go to the host and not to the log.
  EXPECT_TRUE(lines().empty());
}

// A valid id has 32 characters: "rc", a three-digit day from 001 to 366, further characters
// without "l", and a check character at the end. The first and third rows differ in that last
// character alone.
TEST(RabeFormats, RabeId) {
  const struct {
    const char* id;
    bool valid;
  } cases[] = {
      {"rc366abcdefghijkmnopqrstuvwxyz0c", true},
      {"rc0011234567890abcdefghijkmnopqb", true},
      {"rc366abcdefghijkmnopqrstuvwxyz0d", false},   // check character
      {"rc000abcdefghijkmnopqrstuvwxyz0s", false},   // day 0
      {"rc367abcdefghijkmnopqrstuvwxyz0g", false},   // day 367
      {"rc366abcdefghijklnopqrstuvwxyz0c", false},   // "l"
      {"rb366abcdefghijkmnopqrstuvwxyz0c", false},   // prefix
      {"rc366abcdefghijkmnopqrstuvwxyz0", false},    // length
      {"rc3x6abcdefghijkmnopqrstuvwxyz0c", false},   // day not a number
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isRabeIdFormat(c.id), c.valid) << c.id;
}

// An empty text means a well-formed id. The version is the first digit of the third group and must
// be 4; the variant is in the first digit of the fourth group, where a and B pass and c fails.
// Upper case is accepted.
TEST(RabeFormats, ReferenzIdIsAVersion4Uuid) {
  const struct {
    const char* id;
    const char* error;
  } cases[] = {
      {"123e4567-e89b-42d3-a456-426614174000", ""},
      {"123E4567-E89B-42D3-B456-426614174000", ""},
      {"123e4567-e89b-42d3-c456-426614174000", "Falsche Variant-Bits"},
      {"123e4567-e89b-12d3-a456-426614174000", "Falsche UUID-Version"},
      {"123e4567-e89b-42d3-a456-42661417400", "Falsche Laenge"},
      {"123e4567xe89b-42d3-a456-426614174000", "Bindestriche \"-\" nicht richtig gesetzt"},
      {"123e4567-e89b-42d3-a456-42661417400g", "Unerlaubte Zeichen"},
      {"123e4567-e89b-12d3-a456-42661417400g", "Falsche UUID-Version"},  // first failing test wins
  };
  for (const auto& c : cases) EXPECT_EQ(uuidFormatError(c.id), c.error) << c.id;
}

}  // namespace
}  // namespace olva::krv2
