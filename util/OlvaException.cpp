/*
 * Builds exceptions that own their message text; constructors without a code delegate to those
 * with one.
 */
#include "util/OlvaException.h"

namespace olva::exception {

namespace {
// Constructing a std::string from a null pointer is undefined, so null becomes an empty message.
std::string textOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }
}  // namespace

OlvaException::OlvaException(const std::string& message) : OlvaException(GENERAL_FAILURE, message) {}

OlvaException::OlvaException(const char* message) : OlvaException(GENERAL_FAILURE, textOrEmpty(message)) {}

OlvaException::OlvaException(std::int32_t code, const std::string& message) : code_(code), message_(message) {}

OlvaException::OlvaException(std::int32_t code, const char* message) : code_(code), message_(textOrEmpty(message)) {}

OlvaException::~OlvaException() = default;

// Points into this object, so it must not outlive it.
const char* OlvaException::what() const noexcept { return message_.c_str(); }

}  // namespace olva::exception
