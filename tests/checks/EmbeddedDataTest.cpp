#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "embedded/iana_tlds.h"

// The carried top-level-domain list must be the file under data/, byte for byte.
TEST(EmbeddedData, CarriesTheFileUnchanged) {
  std::ifstream in(std::string(KRV_SOURCE_DIR) + "/data/iana-tlds-2021042200.txt", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string carried(reinterpret_cast<const char*>(krv_embedded::iana_tlds), krv_embedded::iana_tlds_size);
  EXPECT_EQ(carried, file);
  EXPECT_EQ(krv_embedded::iana_tlds_raw_size, file.size());
  EXPECT_EQ(krv_embedded::iana_tlds[krv_embedded::iana_tlds_size], 0);
}
