#pragma once

#include <cstdint>
#include <string>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "util/xml/XmlPath.h"

namespace olva::util::xml {

// Takes over what lies inside the elements of one path during a read: their
// descendants are not matched against the query (so no query path may reach
// below that path), and the parser's events inside each such element go to
// the handler startSubtree names.
class XmlSubtreeHandler {
 public:
  virtual ~XmlSubtreeHandler() = default;
  // The version the document's XML declaration names, before any element;
  // not called for a document without a declaration.
  virtual void documentVersion(const std::string& version) = 0;
  // At an element of the path (the path with the positions of its steps;
  // the offset just after its start tag): the handler of the content,
  // lexical, warning and error events of its content, or null for none.
  virtual xercesc::DefaultHandler* startSubtree(const XmlPath& path, std::int32_t contentStart) = 0;
  // Just after the content handler heard the start of a child element of
  // the element: the handler of the events inside that child (not its own
  // start, end and prefix mappings, and no warnings or errors, which stay
  // with the content handler) until the child ends, or null for the
  // content handler.
  virtual xercesc::DefaultHandler* childContent() { return nullptr; }
  // At the element's end (the offset where its content ends).
  virtual void endSubtree(std::int32_t contentEnd) = 0;
};

// The path whose elements a read hands over, and the handler taking them.
struct XmlSubtrees {
  std::string path;
  XmlSubtreeHandler* handler = nullptr;
};

}  // namespace olva::util::xml
