#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ProgramResult {
  int exitCode;
  std::string out;
};

// With the sanitizer option of SanitizerOptions.cpp. The shell runs
// shellPrefix first (limits, for example).
ProgramResult runSubhost(const std::string& arguments, const std::string& shellPrefix = "") {
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string command = shellPrefix + "ASAN_OPTIONS='" + std::string(options != nullptr ? options : "") +
                              ":intercept_tls_get_addr=0' " + KRV_SUBHOST + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace
