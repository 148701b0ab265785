#pragma once

#include <set>
#include <string>

namespace olva::subhost {

// The empty PDF files that the plug-in's write-access check creates before
// a document is printed, named after the document (stem). Those that were
// not in the folder before the document and that no print filled are
// removed afterwards; a file that was there before is never touched.
class PdfPlaceholders {
 public:
  // An empty folder: nothing is printed, nothing removed.
  PdfPlaceholders(std::string folder, std::string stem);
  void removeUnfilled() const;

 private:
  std::string folder_;
  std::string stem_;
  std::set<std::string> before_;
};

}  // namespace olva::subhost
