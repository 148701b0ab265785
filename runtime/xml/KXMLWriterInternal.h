#pragma once

#include <string>

#include "runtime/foundation/IDaten.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/foundation/IRabeDaten.h"
#include "runtime/xml/KXMLWriterLayout.h"

namespace dravelrules_51_0 {

// The work of one KXMLWriter::write. Each value gets a key of one word per
// level (the rank of the container or field there and its repetition index),
// so that the values sorted by key are in the order they are written; the
// gap check and the writing then walk them once each. Its buffers are the
// thread's own and reused by the next write.
class KXMLWriterInternal {
 public:
  KXMLWriterInternal(const IMetaDatenartVZApp& metaModel, const KXMLWriterLayout& layout)
      : metaModel_(metaModel), layout_(layout) {}

  // The whole payload into out; std::invalid_argument leaves out unchanged.
  void write(std::string& out, const IDaten& daten, const IRabeDaten* rabeDaten) const;
  // The payload after what out holds; std::invalid_argument leaves out as it was.
  void append(std::string& out, const IDaten& daten, const IRabeDaten* rabeDaten) const;

 private:
  struct Scratch;
  struct Cursor;

  void collect(const IDaten& daten, Scratch& scratch) const;
  // A value whose name the layout does not know: skipped or refused as the meta model answers.
  void checkUnlisted(const IIdentifier& identifier) const;
  void checkGaps(const Scratch& scratch) const;
  // The root element's attributes with the RABE ids.
  std::string rabeAttributes(const IRabeDaten& rabeDaten) const;
  // The values sorted, checked and written after what out holds; out is cut
  // back should that fail.
  void appendTo(Scratch& scratch, std::string& out, const IDaten& daten, const IRabeDaten* rabeDaten) const;
  // The document after what text holds.
  void writeText(Scratch& scratch, std::string& text, std::string_view rootAttributes,
                 const IRabeDaten* rabeDaten) const;

  const IMetaDatenartVZApp& metaModel_;
  const KXMLWriterLayout& layout_;
};

}  // namespace dravelrules_51_0
