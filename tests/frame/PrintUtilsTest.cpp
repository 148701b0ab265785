/*
 * Fixes how the name of an output file is made from a path, a ticket and two flags, and which
 * tickets yield an empty name instead.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/PrintUtils.h"

namespace olva::krv2 {
namespace {

TEST(PrintUtils, OutputFileNames) {
  // For several blocks each "%t" becomes the ticket. Without "%t" it goes before the extension, so
  // "ust.pdf" and "T1" give "ust_T1.pdf". Backslashes in the path turn into slashes.
  const struct {
    const char* path;
    const char* ticket;
    // When set, the path plays no part in the name.
    bool buffer;
    // When false, even a "%t" in the path stays as it is.
    bool several;
    const char* expected;
  } cases[] = {
      {"C:/out/%t.pdf", "T1", false, true, "C:/out/T1.pdf"},
      {"C:\\out\\%t_%t.pdf", "T1", false, true, "C:/out/T1_T1.pdf"},
      {"C:/out/ust.pdf", "T1", false, true, "C:/out/ust_T1.pdf"},
      {"C:\\pdf\\ust.pdf", "T1", false, true, "C:/pdf/ust_T1.pdf"},
      {"/ust.pdf", "T1", false, true, "/ust_T1.pdf"},
      {"ust", "T1", false, true, "ust_T1"},
      {"C:/out/%t.pdf", "T1", false, false, "C:/out/%t.pdf"},
      {"C:\\out\\ust.pdf", "T/1", false, false, "C:/out/ust.pdf"},  // single block: ticket unused
      {"C:/out/ust.pdf", "", true, false, "Uebertragungsprotokoll"},
      {"C:/out/ust.pdf", "T1", true, true, "T1"},
      // A ticket that would leave the directory gives no name.
      {"/out/%t.pdf", "../etc", false, true, ""},
      {"/out/%t", "..", false, true, ""},
      {"/out/ust.pdf", "a/b", false, true, ""},
      {"/out/ust.pdf", "a\\b", false, true, ""},
      {"/out/ust.pdf", "a\nb", false, true, ""},
      {"/out/ust.pdf", "a\x7f", false, true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrintUtils::getOutputFileName(nullptr, c.path, c.ticket, c.buffer, c.several), c.expected)
        << c.path << " " << c.ticket;
  }
}

TEST(PrintUtils, TicketsAreUsedUnchangedInFileNames) {
  for (const char* ticket : {"T-1", "Müller", ""}) EXPECT_EQ(PrintUtils::convertUtf8ToFileApiCodePage(ticket), ticket);
}

}  // namespace
}  // namespace olva::krv2
