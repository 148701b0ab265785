/*
 * Carries the name, indices and first index of one field instance unchanged from its constructor
 * to its getters. Felddaten::datenfeld builds one per data field and passes it to each question it
 * asks the print data. The string and vector getters return references into the object, so these
 * must not outlive it.
 */
#pragma once

#include <string>
#include <vector>

#include "host/iface/PrintData.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// A field instance as the host names it to the print data.
class PrintIdentifier : public plugin2::iface::IPrintIdentifier {
 public:
  PrintIdentifier(std::string name, std::vector<int> indices, int firstIndex = -2)
      : name_(std::move(name)), indices_(std::move(indices)), firstIndex_(firstIndex) {}
  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getFirstIndex() const override { return firstIndex_; }
  const std::string& getArt() const override { return art_; }

 private:
  std::string name_;
  std::vector<int> indices_;
  int firstIndex_;
  // The constructor takes no value for it, so getArt answers "DEFAULT" for each instance of this
  // class.
  std::string art_ = "DEFAULT";
};

}  // namespace olva::print2

#pragma GCC visibility pop
