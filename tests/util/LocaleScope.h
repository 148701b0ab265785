/*
 * Lets a test suite run once per global locale, to expose code whose number handling depends on
 * it. A suite derives from UnderGlobalLocale and is named in the macro, which supplies both
 * parameter values. The fixture then installs the locale before each test and restores the former
 * one afterwards.
 */
#pragma once

#include <locale>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// A German number punctuation as the global locale: decimal comma, "." between groups of three.
class GermanNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3, not the digit '3': numpunct reads each character as a group size
  // and repeats the last one.
  std::string do_grouping() const override { return "\3"; }
  std::string do_truename() const override { return "wahr"; }
  std::string do_falsename() const override { return "falsch"; }
};

enum class GlobalLocale { Classic, German };

inline std::ostream& operator<<(std::ostream& out, GlobalLocale locale) {
  return out << (locale == GlobalLocale::Classic ? "classic locale" : "German number punctuation");
}

// GoogleTest allows only letters, digits and underscores in these names, so the streamed texts
// with their blanks cannot serve here.
inline std::string localeName(const testing::TestParamInfo<GlobalLocale>& info) {
  return info.param == GlobalLocale::Classic ? "Classic" : "German";
}

// Runs each test once under the classic and once under a German global locale.
class UnderGlobalLocale : public testing::TestWithParam<GlobalLocale> {
 protected:
  void SetUp() override {
    // The locale object takes ownership of the new facet and deletes it, so no delete is needed.
    if (GetParam() == GlobalLocale::German) previous_ = std::locale::global(std::locale(std::locale::classic(), new GermanNumpunct));
  }
  void TearDown() override { std::locale::global(previous_); }
  bool german() const { return GetParam() == GlobalLocale::German; }

 private:
  // Starts as the locale in force, so TearDown is harmless when SetUp changed nothing.
  std::locale previous_ = std::locale();
};

#define INSTANTIATE_FOR_BOTH_LOCALES(suite) \
  INSTANTIATE_TEST_SUITE_P(Locales, suite, testing::Values(GlobalLocale::Classic, GlobalLocale::German), localeName)
