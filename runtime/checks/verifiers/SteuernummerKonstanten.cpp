#include "runtime/checks/verifiers/SteuernummerKonstanten.h"

namespace dravelrules_51_0 {

const RegexPattern& steuernummerMuster() {
  static const RegexPattern muster("([0-9]{2})([0-9]{2})0[0-9]{8}");
  return muster;
}

}  // namespace dravelrules_51_0
