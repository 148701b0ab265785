#pragma once

#include <string>

#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

// What data found for the name of an element path, kept with the path in
// the reader's element tree so that the name's next value needs no search.
struct KXMLNameMemo {
  const void* kind = nullptr;  // tells apart the kinds of data that fill memos
  const void* found = nullptr;
};

// Data that take a value together with the memo of its name. What they put
// in a memo must hold for that name for good: a kept tree hands the memo on
// to every later read into data of the same kind.
class KXMLMemoData {
 public:
  virtual void addNamedWert(const IIdentifier& identifier, const std::string& value, KXMLNameMemo& memo) = 0;

 protected:
  ~KXMLMemoData() = default;
};

}  // namespace dravelrules_51_0
