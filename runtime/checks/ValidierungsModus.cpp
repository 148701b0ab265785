/*
 * Stamps a default-built mode with the German time of its construction; copies keep the stamp.
 */
#include "runtime/checks/ValidierungsModus.h"

#include "runtime/values/GermanTime.h"

namespace dravelrules_51_0 {

ValidierungsModus::ValidierungsModus() : referenzZeit(RtDateUtil::todayInGermanTime()) {}

}  // namespace dravelrules_51_0
