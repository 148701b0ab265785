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

// The shell command that runs the program with these arguments, with the
// sanitizer option of SanitizerOptions.cpp.
inline std::string subhostCommand(const std::string& arguments) {
  const char* options = std::getenv("ASAN_OPTIONS");
  return "ASAN_OPTIONS='" + std::string(options != nullptr ? options : "") + ":intercept_tls_get_addr=0' " +
         KRV_SUBHOST + " " + arguments;
}

// Runs a shell command; answers its exit status and what it wrote to standard output.
inline ProgramResult runShell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Standard output and standard error together. The shell runs shellPrefix
// first (limits, for example).
inline ProgramResult runSubhost(const std::string& arguments, const std::string& shellPrefix = "") {
  return runShell(shellPrefix + subhostCommand(arguments) + " 2>&1");
}

// The text with every occurrence of from replaced by to.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace
