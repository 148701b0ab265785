#pragma once

namespace dravelrules_51_0 {

// What the single-value check of a field answers when it made no check.
enum ValidType : int {
  VALID_TYPE_NICHT_GEPRUEFT = 0,
};

}  // namespace dravelrules_51_0
