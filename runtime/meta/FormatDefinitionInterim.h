#pragma once

// INTERIM: the few operations of the field formats that the meta model uses,
// declared here until the format definitions of the field checks are part of
// the runtime. Then this header gives way to theirs and FormatDefinitionInterim.cpp
// is removed; nothing else in the meta model changes.

#include <string>
#include <string_view>

#include "runtime/meta/MetaWertTypen.h"

namespace dravelrules_51_0 {

class MetaDatenartVZApp;

// Own namespace, so that the stand-in never meets the real formats in one link.
namespace format_interim {

class IFormatDefinition {
 public:
  virtual ~IFormatDefinition() = default;
  // Never null; the empty value for a key the format does not answer.
  virtual const MetaWert* getAttribut(const std::string& key) const = 0;
  virtual int getFormatTyp() const = 0;
};

// Text fields and enumerations ("String", "Enumeration", ...).
class FormatDefinitionString : public IFormatDefinition {
 public:
  // The lengths the meta field reports under "MinLaenge" and "MaxLaenge".
  virtual int getMinLaenge() const = 0;
  virtual int getMaxLaenge() const = 0;
  // The field's own message, else the catalogue text of a value outside the list.
  virtual std::string getFehlertext() const = 0;
  virtual bool isOhnePruefung() const = 0;
};

// The format of one generated field record (format code and its parameter
// record). The caller owns the result. Interim: answers null, so every format
// key of a field reads as the empty value.
IFormatDefinition* createFormatDefinition(int formatTyp, const void* formatParameter, MetaDatenartVZApp& metaApp);

// Number of UTF-8 code points; the byte length when the text holds an invalid sequence.
int utf8Length(std::string_view text);

}  // namespace format_interim

using format_interim::createFormatDefinition;
using format_interim::FormatDefinitionString;
using format_interim::IFormatDefinition;
using format_interim::utf8Length;

}  // namespace dravelrules_51_0
