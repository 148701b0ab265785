#pragma once

#include "runtime/xml/KXMLWriterLayout.h"

namespace dravelrules_51_0 {

// An iterator whose names keep the layout node the writer found for them,
// so that the writer takes it without looking the name up.
class KXMLWriterNodeSource {
 public:
  static constexpr int kNotKept = -2;
  // Of the current value's name: the position of layout.find(name), -1 when
  // that finds none; kNotKept when the name keeps no node.
  virtual int writerNode(const KXMLWriterLayout& layout) const = 0;

 protected:
  ~KXMLWriterNodeSource() = default;
};

}  // namespace dravelrules_51_0
