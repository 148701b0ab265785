#pragma once

#include <string>
#include <string_view>

#include "util/xml/XmlParserContext.h"

namespace olva::util::xml {

// The fragment (UTF-8, such as the content of an element cut from a
// document) with those bindings of scope (prefix, "" for the default
// namespace, to URI) that the start tag of its first element does not declare
// itself added to that start tag, so that it reads alone as it read in place.
// The start tag's own declarations are those the parser reports, however the
// tag is written. A fragment whose first start tag cannot be read is handed
// back unchanged.
std::string withInScopeNamespaces(std::string_view fragment, const NamespaceScope& scope);

}  // namespace olva::util::xml
