/*
 * Translates names by plain text replacement: "a:b.c" becomes "a__cob__ptc" and back, and a name
 * without these marks passes unchanged.
 */
#include "runtime/ebilanz/EBilanzNamen.h"

#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0::EBilanzNamen {

std::string toGeneratedForm(std::string_view hostName) {
  return RtStringUtil::replaceAll(RtStringUtil::replaceAll(hostName, ":", "__co"), ".", "__pt");
}

std::string toHostForm(std::string_view generatedName) {
  return RtStringUtil::replaceAll(RtStringUtil::replaceAll(generatedName, "__co", ":"), "__pt", ".");
}

}  // namespace dravelrules_51_0::EBilanzNamen
