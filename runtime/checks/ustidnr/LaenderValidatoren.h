/*
 * Declares one validator for each country, all reached through the same interface, with
 * getLaendercode naming the prefix and isValid judging the text behind it. Only the British and
 * German ones hold a field, set at construction and not changed by the methods here; the others
 * have no state of their own.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "runtime/checks/ustidnr/IUstIdNrValidator.h"
#include "runtime/checks/ustidnr/UstIdNrValidatorBase.h"

// The country validators of VAT identification numbers; each isValid takes
// the national part after the two-letter prefix.
namespace dravelrules_51_0 {

// Nine characters in all, and the leading U belongs to the national part.
class AustriaValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "AT"; }
};

// The check number runs from 1 to 97, so an ending of 00 never fits.
class BelgienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "BE"; }
};

// Nine or ten digits; the length decides which checks are tried.
class BulgarienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "BG"; }
};

// The check digit is not computed by itself; it enters the weighted sum with weight 1.
class DaenemarkValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "DK"; }
};

// Nine digits, of which the first two are fixed.
class EstlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "EE"; }
};

// Eight digits; a remainder of 1 is refused, since 10 does not fit in one digit.
class FinnlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "FI"; }
};

// The key stands in front of the number, not behind it.
class FrankreichValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "FR"; }
};

// Answers EL, the prefix of Greek VAT numbers, and not the ISO country code GR.
class GriechenlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "EL"; }
};

// Eight or nine characters; in each layout the eighth is the check letter.
class IrlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "IE"; }
};

// Eleven digits; a right check digit is not enough when the three digits before it are not on the
// list.
class ItalienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "IT"; }
};

// Uses the same scheme as the German validator, but over ten digits instead of eight.
class KroatienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "HR"; }
};

// Eleven digits; either a matching check digit or a date in the first six is enough.
class LettlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "LV"; }
};

// Nine or twelve digits with a fixed 1 in the last place but one.
class LitauenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "LT"; }
};

// Six digits and a two-digit remainder, which runs from 0 to 88.
class LuxemburgValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "LU"; }
};

// Six digits from 100001 upwards and a check number from 1 to 37.
class MaltaValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "MT"; }
};

// Twelve characters that need to pass just one of two check schemes.
class NiederlandeValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "NL"; }
};

// Ten digits; the first nine may be such that no tenth digit fits.
class PolenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "PL"; }
};

// Nine digits; remainders 0 and 1 both lead to the check digit 0.
class PortugalValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "PT"; }
};

// The only one here that pads: the zeros line the weights up with the right-hand digits, so 12345
// is checked as 0000012345.
class RumaenienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "RO"; }
};

// Ten digits with a check digit, followed by a fixed 01.
class SchwedenValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "SE"; }
};

// Ten digits tested as one whole number, with no weights.
class SlowakeiValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "SK"; }
};

// Eight digits; the remainder 0 is refused, as 11 does not fit in one digit.
class SlowenienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "SI"; }
};

// Nine characters; the first and the last together decide which check applies.
class SpanienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "ES"; }
};

// Eight, nine or ten digits. The ten-digit check reads the current year, so its answer for the
// same number can change over time.
class TschechienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "CZ"; }
};

class UngarnValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "HU"; }
};

class ZypernValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "CY"; }
};

// Shared by "GB" and "XI"; answers the code it was built with.
class BritannienValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  // The code is not checked; the caller chooses the prefix that this object answers for.
  explicit BritannienValidator(std::string laendercode) : laendercode_(std::move(laendercode)) {}
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return laendercode_; }

 private:
  // Only reported by getLaendercode; isValid applies the same rules whatever it holds.
  std::string laendercode_;
};

// The registry holds one under "DE" without and one apart with leading zero allowed.
class DeutschlandValidator : public IUstIdNrValidator, public UstIdNrValidatorBase {
 public:
  explicit DeutschlandValidator(bool fuehrendeNullErlaubt) : fuehrendeNullErlaubt_(fuehrendeNullErlaubt) {}
  bool isValid(std::string_view nationalerTeil) const override;
  std::string getLaendercode() const override { return "DE"; }

 private:
  // When false, isValid refuses a first digit of 0 before it looks at the check digit.
  bool fuehrendeNullErlaubt_;
};

}  // namespace dravelrules_51_0
