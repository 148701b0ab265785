#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace olva::util::utf8str {

// A failed Punycode conversion; the message names the cause.
class PunycodeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Punycode of a UTF-8 text (code points of the Basic Multilingual Plane), without prefix.
// Digits are written in lower case; basic code points are copied unchanged.
std::string punycodeEncode(std::string_view text);
// UTF-8 of a Punycode text without prefix; digits are read in either case.
std::string punycodeDecode(std::string_view text);

// The label unchanged when it is all ASCII, else "xn--" and the Punycode of its lower case.
std::string labelToAscii(std::string_view label);
// The decoded rest of a label that begins with "xn--", else the label unchanged.
std::string labelToUnicode(std::string_view label);

using LabelFunction = std::string (*)(std::string_view label);
// Converts every "."-separated label after the last at sign (of the whole text without one).
std::string convertDomainLabels(std::string_view text, LabelFunction convertLabel);

// Domain or e-mail address in ASCII-compatible form; false and an empty output on failure.
bool toAsciiDomain(std::string_view input, std::string& output);
// Domain or e-mail address in Unicode; false and the input unchanged on failure.
bool toUnicodeDomain(std::string_view input, std::string& output);

}  // namespace olva::util::utf8str
