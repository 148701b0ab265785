#pragma once

#include <cstdint>
#include <string>

namespace olva::util::file {

// Result codes of the file helpers' failures.
constexpr std::int32_t CODE_GENERAL_FAILURE = 610001001;
constexpr std::int32_t CODE_SYSTEM_QUERY_FAILED = 610001014;
constexpr std::int32_t CODE_PATH_UNREADABLE = 610001053;

// The message followed by the system error code as an unsigned decimal number.
std::string withSystemErrorCode(const std::string& message, int errorCode);

}  // namespace olva::util::file
