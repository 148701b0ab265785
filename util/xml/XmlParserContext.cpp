/*
 * Manages what a parse works with: a UTF-8 transcoder, leased stacks and a reader that is either
 * owned or leased, not both. The constructor restarts the stacks before use, and the destructor
 * resets a started scan before giving its leased reader back. SiblingCounters numbers siblings of
 * equal name, with a frame for each open level and the counts of all levels in one shared vector.
 */
#include "util/xml/XmlParserContext.h"

#include <stdexcept>

namespace olva::util::xml {

// Room for the document level and the usual depth at once.
std::vector<SiblingCounters::Frame> SiblingCounters::initialFrames() {
  std::vector<Frame> frames;
  frames.reserve(kUsualDepth);
  frames.push_back({0, nullptr});
  return frames;
}

void SiblingCounters::reserve(std::size_t depth) {
  frames_.reserve(depth);
  counts_.reserve(depth);
}

void SiblingCounters::restart() {
  // clear() keeps the memory, so a buffer grown beyond KEPT_COUNTS is replaced to avoid holding on
  // to it.
  if (counts_.capacity() > KEPT_COUNTS) {
    counts_ = std::vector<Count>();
  } else {
    counts_.clear();
  }
  frames_.clear();
  frames_.push_back({0, nullptr});
}

XmlParserStacks::XmlParserStacks() {
  elementStack.reserve(kUsualDepth);
  currentPath.reserve(kUsualDepth);
  namespaceScopes.reserve(kUsualDepth);
  // The outermost scope, which restart() also puts back after clearing.
  namespaceScopes.emplace_back();
  siblingCounters.reserve(kUsualDepth);
}

void XmlParserStacks::restart() {
  siblingCounters.restart();
  elementStack.clear();
  currentPath.clear();
  namespaceScopes.clear();
  namespaceScopes.emplace_back();
}

std::int32_t SiblingCounters::count(std::string_view name) {
  // The innermost level owns the counts from frame.begin to the end of the vector.
  Frame& frame = frames_.back();
  for (std::size_t k = frame.begin; k < counts_.size(); ++k) {
    if (counts_[k].name == name) return ++counts_[k].count;
  }
  // The first LISTED names of a level are searched in order, later ones go to a map. A listed name
  // is found above, so no name is counted in both.
  if (counts_.size() - frame.begin < LISTED) {
    counts_.push_back({std::string(name), 1});
    return 1;
  }
  if (!frame.more) frame.more = std::make_unique<std::map<std::string, std::int32_t, std::less<>>>();
  auto it = frame.more->find(name);
  // Starts at 0 because the return below counts this first occurrence.
  if (it == frame.more->end()) it = frame.more->emplace(std::string(name), 0).first;
  return ++it->second;
}

void SiblingCounters::close() {
  // The document level's frame stays, since count() needs a last frame.
  if (frames_.size() < 2) return;
  counts_.erase(counts_.begin() + static_cast<std::ptrdiff_t>(frames_.back().begin), counts_.end());
  frames_.pop_back();
}

XmlParserContext::XmlParserContext()
    : transcoder_(createTranscoder("UTF-8")),
      stacksLease_([] { return std::make_unique<XmlParserStacks>(); }),
      stacks_(stacksLease_.get()) {
  if (!transcoder_) throw std::runtime_error("Konnte Transcoder fuer \"UTF-8\" nicht initialisieren");
  stacks_.restart();
}

XmlParserContext::~XmlParserContext() {
  if (lease_ && scanStarted_) {
    // Releases the stream over the caller's bytes; a scan that never got
    // going has nothing to reset.
    try {
      lease_->get().parseReset(scanToken_);
    } catch (...) {
    }
  }
  lease_.reset();
  delete reader_;
}

void XmlParserContext::setReader(xercesc::SAX2XMLReader* reader) {
  lease_.reset();
  // Takes ownership of the reader; passing the current one again must not delete it.
  if (reader != reader_) delete reader_;
  reader_ = reader;
}

void XmlParserContext::leaseReader() {
  setReader(nullptr);
  lease_.emplace();
}

void XmlParserContext::leasedReaderSucceeded() {
  if (lease_) lease_->readSucceeded();
}

void XmlParserContext::discardLeasedReader() {
  if (lease_) lease_->discard();
}

}  // namespace olva::util::xml
