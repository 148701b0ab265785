#pragma once

#include <string_view>

namespace olva_q71_2022::rules {

// Number of segments of the path of the field with that unique name (the
// root and the field included), from the generated field table; 0 when the
// form has no such field.
int pathSegmentCount(std::string_view uniqueName);

}  // namespace olva_q71_2022::rules
