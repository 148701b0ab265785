#pragma once

#include <string>
#include <string_view>

#include "runtime/values/KRVValue.h"

namespace dravelrules_51_0 {

class KRVString : public KRVValue {
 public:
  KRVString(std::string text, bool empty, bool absent) : text_(std::move(text)), empty_(empty), absent_(absent) {}

  static const KRVString& emptyString();
  static const KRVString& absentString();

  bool isAbsent() const override { return absent_; }
  bool isEmpty() const override { return empty_; }
  bool hasValue() const override { return !text_.empty(); }
  const std::string& getText() const { return text_; }

  // Empty when both are empty, absent when either is absent.
  KRVString concat(const KRVString& other) const;
  // Empty when this value and the text are empty; absent as this value.
  KRVString concat(std::string_view text) const;

  friend bool operator==(const KRVString& a, const KRVString& b) { return a.text_ == b.text_; }
  friend bool operator<(const KRVString& a, const KRVString& b) { return a.text_ < b.text_; }

 private:
  std::string text_;
  bool empty_;
  bool absent_;
};

}  // namespace dravelrules_51_0
