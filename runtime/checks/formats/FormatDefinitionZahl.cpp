/*
 * Checks number and money texts against limits on sign, zero, digits, length and value, and
 * converts and compares them. The constructor normalises the decimal counts and prepares the zeros
 * and value limits that the other methods read. check reads the text once into a NumberShape and
 * runs its tests in a fixed order; the first one that fails decides the error. Except for an
 * excess of digits, the failure code goes through fail to message, where catalogueId picks the
 * text and the placeholders are filled in.
 */
#include "runtime/checks/formats/FormatDefinitionZahl.h"

#include <stdexcept>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/values/RegexPattern.h"
#include "runtime/checks/formats/FormalErrorReporting.h"
#include "runtime/checks/formats/NumberShape.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

// Failure codes of the number check, mapped to catalogue ids by the message builder.
enum Failure : int {
  UNGUELTIGE_ZEICHEN = 1,
  ZU_LANG = 2,
  MIT_VORZEICHEN = 3,
  MIT_PLUS = 4,
  IST_NULL = 5,
  FUEHRENDE_NULLEN = 6,
  HAT_DEZIMALTRENNER = 7,
  OHNE_DEZIMALTRENNER = 8,
  ZUVIELE_VORKOMMASTELLEN = 9,
  FALSCHE_NACHKOMMASTELLEN = 10,
  NULL_MIT_VORZEICHEN = 11,
  ZU_KURZ = 12,
  ZU_KLEIN = 13,
  ZU_GROSS = 14,
};

// Counts the digits on both sides of the separator together, leading zeros included.
constexpr int kMaxDigits = 15;

// The decimals and digit patterns are answered by NumberShape, not compiled.
// Only a pattern with an unusual repeat count (above this) or a range whose
// ends are out of order is still compiled once, so that the construction
// fails where the regular-expression library refuses the pattern.
constexpr int kUsualRepeat = 255;

void compileUnusual(bool unusual, const std::string& pattern) {
  if (unusual) RegexPattern{pattern};
}

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// Goes past message, because the length placeholder stands here for the fixed digit limit and not
// for maxLaenge_.
[[gnu::cold]] int reportTooManyDigits(const FormalCheckContext& c) {
  const std::string text = RtStringUtil::replaceAll(getFormalErrorText(6), "<maxLength>", std::to_string(kMaxDigits));
  return reportFormalError("stelligkeitZuLang", text, c);
}

}  // namespace

FormatDefinitionZahl::FormatDefinitionZahl(const FormatParameterZahl& r)
    : vorzeichenErlaubt_(r.vorzeichenErlaubt),
      nullErlaubt_(r.nullErlaubt),
      fuehrendeNullenErlaubt_(r.fuehrendeNullenErlaubt),
      vorkommastellen_(r.vorkommastellen),
      nachkommastellen_(r.nachkommastellen),
      maxNachkommastellen_(r.maxNachkommastellen),
      minLaenge_(r.minLaenge),
      maxLaenge_(r.maxLaenge),
      art_(r.geldBetrag ? GELDBETRAG : ZAHL),
      minWertText_(r.minWert != nullptr ? r.minWert : ""),
      maxWertText_(r.maxWert != nullptr ? r.maxWert : ""),
      minLaengeAttribut_(r.minLaengeAttribut),
      maxLaengeAttribut_(r.maxLaengeAttribut) {
  // A reference, so the change to d below changes the member that check and shapeId read later.
  int& d = nachkommastellen_;
  const int m = maxNachkommastellen_;
  const int k = vorkommastellen_;
  // Set before d is normalised: a money amount with d = -1 and m = 2 becomes "GeldBetragMitCent",
  // while the later d = 0 would give the other name. The std::string keeps the attribute from
  // holding a char pointer.
  feldtyp_ = std::string(art_ == ZAHL ? "Zahl" : (d != 0 ? "GeldBetragMitCent" : "GeldBetragOhneCent"));
  nachkommastellenAttribut_ = d == -1 ? 0 : d;
  const std::string separator = dezimalTrennerPattern(0);
  const auto count = [](int n) { return std::to_string(n); };
  // A fixed number of decimals: d = 2 with m = 2 or -1 gives nullen_ = "00", used by the default
  // value and the messages. For a range such as 2 to 4 nullen_ stays empty.
  if (d > 0 && (m == d || m == -1)) {
    compileUnusual(d > kUsualRepeat, "[-]?[0-9]+" + separator + "[0-9]{" + count(d) + "}");
    nullen_.assign(static_cast<std::size_t>(d), '0');
  }
  // Once m is positive, -1 and 0 both mean that no decimals are required; after this step check
  // and shapeId need to test only for 0.
  if (m > 0 && (d == 0 || d == -1)) {
    d = 0;
    compileUnusual(m > kUsualRepeat, "[-]?[0-9]+(" + separator + "[0-9]{0," + count(m) + "})?");
  }
  if (m > 0 && d > 0) {
    compileUnusual(d > m || m > kUsualRepeat, "[-]?[0-9]+" + separator + "[0-9]{" + count(d) + "," + count(m) + "}");
  }
  if (k > 0) compileUnusual(k > kUsualRepeat, "[-]?[0-9]{1," + count(k) + "}");
  // An empty limit text leaves the optional unset, which check takes as no limit.
  if (!minWertText_.empty()) minWert_ = RationalNumber(minWertText_);
  if (!maxWertText_.empty()) maxWert_ = RationalNumber(maxWertText_);
}

// Picks the text about the expected form of a plain number: d = 0 with m = -1 gives 1, d = 0 with
// m = 3 gives 4, and d = 2 with m = -1 gives 3 if a sign is allowed, else 2.
int FormatDefinitionZahl::shapeId() const {
  const int d = nachkommastellen_, m = maxNachkommastellen_;
  if (d == 0 && (m == 0 || m == -1)) return 1;
  if (m > 0 && m != d) return 4;
  if (d > 0 && (m == d || m == -1)) return vorzeichenErlaubt_ ? 3 : 2;
  return 5;
}

// The id depends on the kind of number, the decimal count and whether a sign is allowed. Money
// with d = 2 has its own block of texts, and money with any other count reaches the last switch:
// ZU_LANG gives 19 for a plain number, 43 and 31 for the two money cases.
int FormatDefinitionZahl::catalogueId(int code) const {
  const auto signed_ = [this](int withSign, int without) { return vorzeichenErlaubt_ ? withSign : without; };
  const int d = nachkommastellen_, m = maxNachkommastellen_;
  if (art_ == ZAHL) {
    switch (code) {
      case UNGUELTIGE_ZEICHEN: case OHNE_DEZIMALTRENNER: case FALSCHE_NACHKOMMASTELLEN: return shapeId();
      case ZU_LANG: return 19;
      case MIT_VORZEICHEN: return 7;
      case MIT_PLUS: return signed_(8, 7);
      case IST_NULL: return signed_(16, 15);
      case FUEHRENDE_NULLEN: return 17;
      case HAT_DEZIMALTRENNER: return 9;
      case ZUVIELE_VORKOMMASTELLEN: return (d == 0 && m < 1) ? signed_(14, 13) : signed_(12, 11);
      case NULL_MIT_VORZEICHEN: return 10;
      case ZU_KURZ: return 18;
      case ZU_KLEIN: return 20;
      case ZU_GROSS: return 21;
      default: return 5;
    }
  }
  if (art_ != GELDBETRAG) throw std::runtime_error("Not implemented - " + std::to_string(static_cast<int>(art_)));
  if (d == 2) {
    switch (code) {
      case ZU_LANG: return 43;
      case MIT_VORZEICHEN: return 36;
      case MIT_PLUS: return signed_(37, 36);
      case IST_NULL: return signed_(16, 15);
      case FUEHRENDE_NULLEN: return 41;
      case HAT_DEZIMALTRENNER: return 34;
      case ZUVIELE_VORKOMMASTELLEN: return signed_(40, 39);
      case NULL_MIT_VORZEICHEN: return 38;
      case ZU_KURZ: return 42;
      case ZU_KLEIN: return 44;
      case ZU_GROSS: return 45;
      case UNGUELTIGE_ZEICHEN: case OHNE_DEZIMALTRENNER: case FALSCHE_NACHKOMMASTELLEN: return signed_(35, 34);
      default: return 34;
    }
  }
  switch (code) {
    case ZU_LANG: return 31;
    case MIT_VORZEICHEN: return 24;
    case MIT_PLUS: return signed_(25, 24);
    case IST_NULL: return signed_(16, 15);
    case FUEHRENDE_NULLEN: return 29;
    case ZUVIELE_VORKOMMASTELLEN: return signed_(28, 27);
    case NULL_MIT_VORZEICHEN: return 26;
    case ZU_KURZ: return 30;
    case ZU_KLEIN: return 32;
    case ZU_GROSS: return 33;
    default: return signed_(23, 22);
  }
}

std::string FormatDefinitionZahl::message(int code, char separator, const FormalCheckContext& context) const {
  const std::string s(1, separator);
  // A point in a limit is shown as the separator in use: "2.5" reads "2,5" with a comma.
  const auto withSeparator = [&](const std::string& value) {
    return separator == '.' ? value : RtStringUtil::replaceAll(value, ".", s);
  };
  std::string text = getFormalErrorText(catalogueId(code));
  const std::pair<const char*, std::string> replacements[] = {
      {"<decimalSeparator>", s},
      {"<decimalSeparatorInvalid>", separator == '.' ? "Kommata" : "Punkte"},
      {"<zeros>", nullen_},
      {"<numberOfDecimalPlaces>", std::to_string(nachkommastellen_)},
      {"<maxNumberOfDecimalPlaces>", std::to_string(maxNachkommastellen_)},
      {"<numberOfDigitsBeforeDecimalPoint>", std::to_string(vorkommastellen_)},
      {"<minLength>", std::to_string(minLaenge_)},
      {"<maxLength>", std::to_string(maxLaenge_)},
      {"<minValue>", withSeparator(minWertText_)},
      {"<maxValue>", withSeparator(maxWertText_)},
  };
  for (const auto& [placeholder, value] : replacements) text = RtStringUtil::replaceAll(text, placeholder, value);
  return replaceFieldName(text, context.daten, context.identifier);
}

// The message is built even when the context is silent, so a silent failure costs the same text
// work.
int FormatDefinitionZahl::fail(int code, const char* key, char separator, const FormalCheckContext& c) const {
  return reportFormalError(c.ergebnis, key, c.identifier, message(code, separator, c), c.silent);
}

int FormatDefinitionZahl::check(const FormalCheckContext& c, const IMetaDatenFuerFormate& /*meta*/) const {
  const std::string_view v = c.value;
  const char s = c.darstellung.getDezimalTrenner();
  const int d = nachkommastellen_, m = maxNachkommastellen_, k = vorkommastellen_;
  const auto fail = [&](int code, const char* key) { return this->fail(code, key, s, c); };
  // The patterns' separator: the point for ".", else the comma.
  const NumberShape shape(v, s == '.' ? '.' : ',');

  // Must come before isNumber, which refuses any plus: "+5" would otherwise be reported as having
  // invalid characters.
  if (shape.isPlusNumber()) return fail(MIT_PLUS, "zahlMitPlus");
  // Past this line the text has at least one digit and no plus. isZero relies on that, as a text
  // without digits would also count as only zeros.
  if (!shape.isNumber()) return fail(UNGUELTIGE_ZEICHEN, "zahlHatUngueltigeZeichen");
  // A number of the shape holds '-' only as its sign and s only as the
  // shape's separator, unless s is neither '.' nor ','.
  const bool plainSeparator = s == '.' || s == ',';
  const bool hasMinus = plainSeparator ? shape.sign() == '-' : contains(v, '-');
  const bool hasSeparator = plainSeparator ? shape.hasSeparator() : contains(v, s);
  // "-12,50" has 6 bytes; less the sign and the separator that leaves 4 digits.
  const std::size_t digits = plainSeparator ? v.size() - (hasMinus ? 1 : 0) - (hasSeparator ? 1 : 0)
                                            : v.size() - RtStringUtil::countChar(v, '-') - RtStringUtil::countChar(v, s);
  if (digits > kMaxDigits) return reportTooManyDigits(c);
  // At most 15 digits: the value is zero exactly when every digit is.
  const bool isZero = shape.hasOnlyZeros();
  // With a sign allowed but zero forbidden, "-0" gets past this test and is reported as zero
  // further down.
  if (isZero && nullErlaubt_ && vorzeichenErlaubt_ && hasMinus) return fail(NULL_MIT_VORZEICHEN, "zahlNullEnthaeltVorzeichen");
  if (!vorzeichenErlaubt_ && hasMinus) {
    // For a forbidden minus on a forbidden zero, a money amount names the zero and a plain number
    // the sign.
    if (isZero && !nullErlaubt_ && art_ == GELDBETRAG) return fail(IST_NULL, "zahlIstNull");
    return fail(MIT_VORZEICHEN, "zahlMitVorzeichen");
  }
  if (d == 0 && m < 1 && hasSeparator) return fail(HAT_DEZIMALTRENNER, "zahlHatDezimalTrenner");
  if (d > 0 && !hasSeparator) return fail(OHNE_DEZIMALTRENNER, "zahlOhneDezimalTrenner");
  // d = 2 with m = 4 takes "1,50" but not "1,5"; d = 0 with m = 3 takes "7" and "7,125". A
  // separator without decimals, as in "7,", was already refused by isNumber.
  const bool decimalsFit = (d > 0 && m == -1)   ? shape.hasExactDecimals(d)
                           : (m > 0 && d == 0) ? shape.hasOptionalDecimals(m)
                           : (m > 0 && d > 0)  ? shape.hasDecimalsBetween(d, m)
                                               : true;
  if (!decimalsFit) return fail(FALSCHE_NACHKOMMASTELLEN, "zahlFalscheAnzahlNachkommastellen");
  // The sign does not count: k = 3 takes "-123,4" and refuses "1234". A negative k switches the
  // test off.
  const bool integerFits = plainSeparator ? k >= 1 && shape.integerDigits() <= static_cast<std::size_t>(k)
                                          : isIntegerOfAtMost(v.substr(0, v.find(s)), k);
  if (k >= 0 && !integerFits) {
    return fail(ZUVIELE_VORKOMMASTELLEN, "zahlZuvieleVorkommastellen");
  }
  if (isZero && !nullErlaubt_) return fail(IST_NULL, "zahlIstNull");
  if (!fuehrendeNullenErlaubt_) {
    // Only a zero followed by another digit counts as leading: "0" and "0,5" pass, "007" and "-05"
    // fail.
    const std::size_t start = (!v.empty() && (v[0] == '+' || v[0] == '-')) ? 1 : 0;
    if (start < v.size() && v[start] == '0' && start + 1 < v.size() && v[start + 1] != s) {
      return fail(FUEHRENDE_NULLEN, "zahlHatFuehrendeNullen");
    }
  }
  // The length is that of the whole text, so "-1,50" counts 5; -1 means no limit.
  if (minLaenge_ != -1 && v.size() < static_cast<std::size_t>(minLaenge_)) return fail(ZU_KURZ, "zahlZuKurz");
  if (maxLaenge_ != -1 && v.size() > static_cast<std::size_t>(maxLaenge_)) return fail(ZU_LANG, "zahlZuLang");
  // The number is built only when a value limit exists. Both limits are inclusive: with 1 to 10,
  // "10" passes.
  if (!minWert_ && !maxWert_) return 0;
  const RationalNumber n(v);
  if (minWert_ && *minWert_ > n) return fail(ZU_KLEIN, "zahlZuKlein");
  if (maxWert_ && *maxWert_ < n) return fail(ZU_GROSS, "zahlZuGross");
  return 0;
}

const boost::any* FormatDefinitionZahl::getAttribut(const std::string& key) const {
  if (key == "MinLaenge") return &minLaengeAttribut_;
  if (key == "MaxLaenge") return &maxLaengeAttribut_;
  if (key == "Feldtyp") return &feldtyp_;
  if (key == "Nachkommastellen") return &nachkommastellenAttribut_;
  return leerAttribut();
}

std::string FormatDefinitionZahl::getDefaultValue(const IMetaDatenFuerFormate& meta, const DarstellungsOptionen& options) const {
  if (nullen_.empty()) return "0";
  const DarstellungsInformation darstellung(meta.getDezimaltrenner(), options, meta.getVZJahr());
  return std::string("0") + darstellung.getDezimalTrenner() + nullen_;
}

// convert relies on this answer for both directions: without an explicitly chosen separator there
// is nothing to swap.
bool FormatDefinitionZahl::keepsValuesFromDisplay(const DarstellungsInformation& darstellung) const {
  return !darstellung.hasDezimalTrenner();
}

void FormatDefinitionZahl::convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung,
                                   bool toDisplay, const IDefdatenSteuernummer* /*steuernummerDefinition*/) const {
  if (value.empty() || keepsValuesFromDisplay(darstellung)) {
    out = value;
    return;
  }
  // With own ',' and shown '.', "1,5" becomes "1.5" for display and turns back on the way in.
  const char own = darstellung.getDefaultDezimalTrenner();
  const char shown = darstellung.getDezimalTrenner();
  out = toDisplay ? RtStringUtil::replaceChar(value, own, shown) : RtStringUtil::replaceChar(value, shown, own);
}

// Orders by value and not by text, so "9" comes before "10".
int FormatDefinitionZahl::compare(const std::string& a, const std::string& b) const {
  const RationalNumber x(a), y(b);
  if (x < y) return -1;
  if (y < x) return 1;
  return 0;
}

}  // namespace dravelrules_51_0
