#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace krv_test {

// The text of the exception of type E that the call throws, or "<no error>".
template <typename E = std::runtime_error>
std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const E& e) {
    return e.what();
  }
  return "<no error>";
}

}  // namespace krv_test
