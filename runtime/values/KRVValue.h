#pragma once

namespace dravelrules_51_0 {

// A field value as the rules see it: absent (its instance is formally faulty
// and may not be used), empty (the field holds no value) or with a value.
class KRVValue {
 public:
  virtual ~KRVValue() = default;
  virtual bool isAbsent() const = 0;
  virtual bool isEmpty() const = 0;
  virtual bool hasValue() const = 0;

 protected:
  KRVValue() = default;
  KRVValue(const KRVValue&) = default;
  KRVValue& operator=(const KRVValue&) = default;
};

}  // namespace dravelrules_51_0
