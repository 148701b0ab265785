/*
 * Notes which matching PDF names a folder holds at construction, and later removes the empty ones
 * that have appeared since.
 */
#include "host/cli/PdfPlaceholders.h"

#include <filesystem>
#include <vector>

namespace olva::subhost {
namespace {

namespace fs = std::filesystem;

// The length check keeps stem and ending from overlapping: with stem "a.pdf", the name "a.pdf" has
// 5 characters but needs 9.
bool isPlaceholderName(const std::string& name, const std::string& stem) {
  return name.size() >= stem.size() + 4 && name.starts_with(stem) && name.ends_with(".pdf");
}

}  // namespace

PdfPlaceholders::PdfPlaceholders(std::string folder, std::string stem)
    : folder_(std::move(folder)), stem_(std::move(stem)) {
  if (folder_.empty()) return;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (isPlaceholderName(name, stem_)) before_.insert(std::move(name));
  }
}

void PdfPlaceholders::removeUnfilled() const {
  if (folder_.empty()) return;
  std::error_code error;
  std::vector<fs::path> unfilled;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (isPlaceholderName(name, stem_) && !before_.contains(name) && it->is_regular_file(ignored) &&
        it->file_size(ignored) == 0)
      unfilled.push_back(it->path());
  }
  // Removed only after the walk, because it is unspecified whether a directory iterator notices
  // entries deleted meanwhile.
  for (const fs::path& path : unfilled) fs::remove(path, error);
}

}  // namespace olva::subhost
