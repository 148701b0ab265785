/*
 * Turns the parser's SAX2 events into spans of the raw document that match a query plan, keeping
 * offsets instead of text. A start event pushes the element onto the path, element stack, sibling
 * counters and namespace scopes of the shared parser context. The end event computes the content
 * span, records matches and then pops these again, so the order of steps in both handlers matters.
 * From the start of a taken-over element until its end, events go to another handler and just the
 * depth is counted. With an output string set, the document is also copied there with the content
 * of selected elements replaced, which finishOutput completes after the parse.
 */
#include "util/xml/XmlReaderHandler.h"

#include <string.h>

#include <algorithm>
#include <iterator>

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "util/Conversions.h"

namespace olva::util::xml {

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The casts make a negative maximum mean no limit: -1 becomes 4294967295. A maximum of 0 never has
// room.
bool hasRoom(const XmlResultRow& row, std::int32_t maxMatches) {
  return static_cast<std::uint32_t>(row.matches.size()) < static_cast<std::uint32_t>(maxMatches);
}

// One row per child node, addressed by the child's index. The vector is sized once and does not
// grow afterwards, so rows_ can hold pointers to its elements.
std::vector<XmlResultRow> emptyRows(std::size_t count) { return std::vector<XmlResultRow>(count); }

}  // namespace

// The document, plan, context and transformations are held by pointer or reference and must
// outlive the handler. The context may already hold open elements and a copy offset, from which
// the handler carries on.
XmlReaderHandler::XmlReaderHandler(const char* document, std::int32_t length, std::int32_t offsetBase,
                                   const XmlQueryPlan& plan, const std::string& stopPath, XmlParserContext& context,
                                   TransformationFunctionMap& transformations, std::string* output,
                                   const XmlSubtrees* subtrees)
    : document_(document),
      length_(length),
      offsetBase_(offsetBase),
      context_(context),
      transcoder_(*context.getTranscoder()),
      plan_(plan),
      rows_(plan.nodeCount(), nullptr),
      stopPath_(stopPath),
      transformations_(transformations),
      output_(output),
      lastCopiedOffset_(context.getLastCopiedOffset()) {
  rootRow_.name = plan.root().name;
  // The root's row is attached from the start, which is what ends the upward recursion in
  // attachRow.
  rows_[0] = &rootRow_;
  // The ids must run parallel to the context's path, so steps already open are translated here. Id
  // 0 stands for a name the plan does not know at that depth.
  if (plan.matchesByIds()) {
    const std::vector<XmlPathStep>& steps = context.getCurrentPath().steps();
    for (std::size_t k = 0; k < steps.size(); ++k) {
      const XmlQueryPlan::NameAtDepth* at = plan.nameAt(k, steps[k].name);
      currentIds_.push({at != nullptr ? at->id : 0, steps[k].position, steps[k].kind});
    }
  }
  // Parsed once, in the order of the entries: transformEndTag uses the same index for a path and
  // its function.
  for (const TransformationFunctionMap::Entry& entry : transformations_.getEntries()) {
    transformationPaths_.emplace_back(entry.path);
  }
  if (subtrees != nullptr && subtrees->handler != nullptr) {
    subtreeHandler_ = subtrees->handler;
    subtreePath_ = XmlPath(subtrees->path);
  }
}

// Call before the parse. The reader must stay alive until the root element starts, when endProlog
// uses it and lets go of it.
void XmlReaderHandler::readInOnePass(xercesc::SAX2XMLReader& reader, xercesc::XMLDocumentHandler* encoding,
                                     xercesc::XMLDocumentHandler* version) {
  onePass_ = true;
  prologReader_ = &reader;
  declarationHandlers_[0] = encoding;
  declarationHandlers_[1] = version;
}

void XmlReaderHandler::endProlog() {
  for (std::size_t k = std::size(declarationHandlers_); k-- > 0;) {
    if (declarationHandlers_[k] != nullptr) prologReader_->removeAdvDocHandler(declarationHandlers_[k]);
  }
  // A null reader tells startOwnElement that the prolog is done, so the handlers are removed once.
  prologReader_ = nullptr;
}

// The byte at the offset itself is not searched. In "<a>x</a>" the end event comes at offset 8,
// and the last '<' before it is at 4, where the end tag begins. For an empty-element tag, the
// start and the end event both find the same '<'.
std::int32_t XmlReaderHandler::tagStartBefore(std::int32_t offset) const {
  const void* found = memrchr(document_, '<', static_cast<std::size_t>(offset));
  return found != nullptr ? static_cast<std::int32_t>(static_cast<const char*>(found) - document_) : offset;
}

std::vector<XmlResultRow> XmlReaderHandler::takeRows() {
  if (rootRow_.subResults.empty()) return {};
  // The root gets a single entry in subResults, since attachRow adds one to an attached parent
  // only when it has none.
  std::vector<XmlResultRow> rows = std::move(rootRow_.subResults.front());
  rootRow_.subResults.clear();
  // The pointers in rows_ would otherwise lead into rows the caller now owns. This clears the
  // root's pointer too, so it is set again below. Later matches then start new rows, with their
  // limits counted afresh.
  detachRows(plan_.root());
  rows_[0] = &rootRow_;
  return rows;
}

std::int32_t XmlReaderHandler::documentOffset() const {
  const XMLFilePos offset = context_.getReader()->getSrcOffset() + static_cast<XMLFilePos>(offsetBase_);
  // Limited to the document's length before narrowing to 32 bits. With a base of 3, source offset
  // 10 becomes 13, or 12 in a document of 12 bytes.
  return static_cast<std::int32_t>(std::min<XMLFilePos>(offset, static_cast<XMLFilePos>(length_)));
}

// ASCII, as names mostly are, is its own UTF-8.
std::string XmlReaderHandler::utf8(const XMLCh* text) const {
  if (text == nullptr) return {};
  std::size_t length = 0;
  for (; text[length] != 0; ++length) {
    if (text[length] >= 0x80) return transcodeToUtf8(text, transcoder_);
  }
  std::string out(length, '\0');
  for (std::size_t k = 0; k < length; ++k) out[k] = static_cast<char>(text[k]);
  return out;
}

// The result points into nameBuffer_ or spare, so it holds only until the next call or until spare
// changes. A name of 64 ASCII characters still fits the buffer; the 65th sends the whole name to
// the transcoder.
std::string_view XmlReaderHandler::nameView(const XMLCh* text, std::string& spare) {
  if (text == nullptr) return {};
  std::size_t length = 0;
  for (; text[length] != 0; ++length) {
    if (text[length] >= 0x80 || length == sizeof(nameBuffer_)) {
      spare = transcodeToUtf8(text, transcoder_);
      return spare;
    }
    nameBuffer_[length] = static_cast<char>(text[length]);
  }
  return {nameBuffer_, length};
}

void XmlReaderHandler::refuse(const std::string& message) const {
  throw RefusedXmlInput{message, locator_ ? locator_->getLineNumber() : 0, locator_ ? locator_->getColumnNumber() : 0};
}

xercesc::InputSource* XmlReaderHandler::resolveEntity(const XMLCh* const, const XMLCh* const) {
  // Throwing matters here: a null result would let the parser open the resource by its system id.
  refuse("Externe Ressourcen werden beim Einlesen der XML-Daten nicht geladen");
}

void XmlReaderHandler::fatalError(const xercesc::SAXParseException& exception) { throw exception; }

void XmlReaderHandler::endDocument() { endOffset_ = documentOffset(); }

void XmlReaderHandler::startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) {
  if (subtreeDepth_ > 0) {
    if (subtreeEvents_ != nullptr) subtreeEvents_->startPrefixMapping(prefix, uri);
    return;
  }
  // SAX2 reports an element's prefixes before its start event, so they land in the scope that is
  // on top before the element pushes its own. That is why attributes are recorded before the push,
  // and elements after the pop.
  context_.getNamespaceScopes().back()[utf8(prefix)] = utf8(uri);
}

void XmlReaderHandler::endPrefixMapping(const XMLCh* const prefix) {
  if (subtreeDepth_ > 0) {
    if (subtreeEvents_ != nullptr) subtreeEvents_->endPrefixMapping(prefix);
    return;
  }
  // Comes after the element's end event, when its own scope is popped and the one holding the
  // prefix is on top again.
  context_.getNamespaceScopes().back().erase(utf8(prefix));
}

// Only the content of a taken-over element is handed on.
void XmlReaderHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
  if (subtreeEvents_ != nullptr) subtreeEvents_->characters(chars, length);
}

void XmlReaderHandler::processingInstruction(const XMLCh* const target, const XMLCh* const data) {
  if (subtreeEvents_ != nullptr) subtreeEvents_->processingInstruction(target, data);
}

void XmlReaderHandler::comment(const XMLCh* const chars, const XMLSize_t length) {
  if (subtreeEvents_ != nullptr) subtreeEvents_->comment(chars, length);
}

void XmlReaderHandler::startCDATA() {
  if (subtreeEvents_ != nullptr) subtreeEvents_->startCDATA();
}

void XmlReaderHandler::endCDATA() {
  if (subtreeEvents_ != nullptr) subtreeEvents_->endCDATA();
}

// Goes to the handler of the taken-over element even inside a child that has its own handler.
// Outside such an element, warnings and errors are dropped and the parse goes on.
void XmlReaderHandler::warning(const xercesc::SAXParseException& exception) {
  if (subtreeContent_ != nullptr) subtreeContent_->warning(exception);
}

void XmlReaderHandler::error(const xercesc::SAXParseException& exception) {
  if (subtreeContent_ != nullptr) subtreeContent_->error(exception);
}

// Without a descendant step a path of another length cannot match.
bool XmlReaderHandler::isCurrentPath(const XmlPath& path) {
  const XmlPath& current = context_.getCurrentPath();
  if (!path.hasDescendantSteps() && !current.hasDescendantSteps() && path.steps().size() != current.steps().size()) {
    return false;
  }
  return path.matchesExactly(current);
}

void XmlReaderHandler::refuseDepth() const {
  refuse("Die Elemente der XML-Daten sind tiefer als " + olva::util::toString(XmlResultSet::MAX_DEPTH) +
         " Ebenen verschachtelt");
}

// Within a taken-over element only the depth is followed.
void XmlReaderHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                                    const xercesc::Attributes& attributes) {
  if (subtreeDepth_ > 0) {
    if (subtreeDepth_ >= subtreeDepthLimit_) refuseDepth();
    if (subtreeEvents_ == nullptr) {
      ++subtreeDepth_;
      return;
    }
    subtreeEvents_->startElement(uri, localname, qname, attributes);
    // Depth 2 is a direct child. Its start has just gone to the content handler, which can now
    // name a handler for what is inside the child; with null, the content handler keeps receiving
    // the events.
    if (++subtreeDepth_ == 2) {
      xercesc::DefaultHandler* const child = subtreeHandler_->childContent();
      if (child != nullptr) subtreeEvents_ = child;
    }
    return;
  }
  startOwnElement(localname, attributes);
}

void XmlReaderHandler::startOwnElement(const XMLCh* localname, const xercesc::Attributes& attributes) {
  if (prologReader_ != nullptr) [[unlikely]] endProlog();
  std::vector<OpenElement>& elements = context_.getElementStack();
  // Checked before anything is pushed, so the stacks stay in step when the element is refused.
  if (elements.size() >= XmlResultSet::MAX_DEPTH) refuseDepth();
  std::string spare;
  const std::string_view name = nameView(localname, spare);
  SiblingCounters& counters = context_.getSiblingCounters();
  // Counts the name among its siblings, so it must run before counters.open() starts the level for
  // this element's own children.
  const std::int32_t position = counters.count(name);
  XmlPath& path = context_.getCurrentPath();
  if (plan_.matchesByIds()) {
    // The path does not contain the element yet, so its size is the element's depth index, 0 for
    // the root element.
    const XmlQueryPlan::NameAtDepth* at = plan_.nameAt(path.steps().size(), name);
    currentIds_.push({at != nullptr ? at->id : 0, position, XmlPathStep::ELEMENT});
  }
  path.push(name, position, XmlPathStep::ELEMENT);
  counters.open();

  // At the start event the parser has read the whole tag, so the current offset is where the
  // content begins.
  const std::int32_t contentStart = documentOffset();
  if (onePass_) previousOffset_ = tagStartBefore(contentStart);
  // Keeps the tag's start from lying behind its end, since recordAttributes takes the difference
  // as a length.
  const std::int32_t tagStart = std::min(previousOffset_, contentStart);
  elements.push_back({contentStart, tagStart});

  // The element at the stop path is opened but its attributes are not recorded. It still pushes a
  // scope, which keeps the scopes level with the element stack.
  if (!stopPath_.isEmpty() && isCurrentPath(stopPath_)) {
    stopped_ = true;
    context_.getNamespaceScopes().emplace_back();
    return;
  }
  recordAttributes(attributes, tagStart, contentStart);
  context_.getNamespaceScopes().emplace_back();
  if (stopped_) return;
  if (output_ != nullptr) transformStartTag();
  if (subtreeHandler_ != nullptr && isCurrentPath(subtreePath_)) {
    // The limit makes the total depth count as it does outside. If MAX_DEPTH were 100 and this
    // were the third open element, the limit would be 98: two elements above plus 98 levels from
    // this one make 100, and the next is refused.
    subtreeDepth_ = 1;
    // The open elements stay while the taken-over one is open.
    subtreeDepthLimit_ = XmlResultSet::MAX_DEPTH + 1 - elements.size();
    // The result may be null; the content is then skipped and only its depth is counted.
    subtreeContent_ = subtreeHandler_->startSubtree(context_.getCurrentPath(), contentStart);
    subtreeEvents_ = subtreeContent_;
  }
}

// Locates the attribute values in the raw start tag [tagStart, tagEnd). The
// i-th attribute the parser reports is the i-th written in the tag. Scanning
// never leaves the tag; an attribute whose value cannot be located is skipped.
void XmlReaderHandler::recordAttributes(const xercesc::Attributes& attributes, std::int32_t tagStart,
                                        std::int32_t tagEnd) {
  // An attribute's step would come right after the element's, at index currentIds_.size(). If no
  // path ends in an attribute there, the tag need not be scanned.
  if (plan_.matchesByIds() && !plan_.endsInAttributeAt(currentIds_.size())) return;
  const XMLSize_t count = attributes.getLength();
  if (count == 0) return;
  const std::string_view tag(document_ + tagStart, static_cast<std::size_t>(tagEnd - tagStart));
  std::size_t p = tag.find('<');
  if (p == std::string_view::npos || p + 1 >= tag.size()) return;
  ++p;
  while (p < tag.size() && !isXmlSpace(tag[p]) && tag[p] != '>') ++p;
  XmlPath& path = context_.getCurrentPath();
  for (XMLSize_t i = 0; i < count; ++i) {
    while (p < tag.size() && isXmlSpace(tag[p])) ++p;
    while (p < tag.size() && !isXmlSpace(tag[p]) && tag[p] != '=') ++p;
    // The value ends at the same kind of quote that opened it, so a="it's" is read whole. For a
    // tag <a b="xy"> at offset 10, the quotes are at 5 and 8, giving a value start of 16 and a
    // length of 2.
    const std::size_t quote = tag.find_first_of("\"'", p);
    if (quote == std::string_view::npos) return;
    const std::size_t close = tag.find(tag[quote], quote + 1);
    if (close == std::string_view::npos) return;
    // Moved on before the name is tested, so that a skipped attribute does not shift the pairing
    // of the later ones.
    p = close + 1;
    const std::int32_t valueStart = tagStart + static_cast<std::int32_t>(quote + 1);
    const auto valueLength = static_cast<std::int32_t>(close - quote - 1);
    std::string spare;
    const std::string_view name = nameView(attributes.getLocalName(i), spare);
    bool recorded = false;
    if (plan_.matchesByIds()) {
      // Only a path that ends in this attribute at this depth can match it.
      const XmlQueryPlan::NameAtDepth* at = plan_.nameAt(currentIds_.size(), name);
      if (at == nullptr || at->attributeEnds.empty()) continue;
      // Attributes have no sibling position; -1 matches whatever position the query step has. The
      // step is pushed just for the comparison.
      currentIds_.push({at->id, -1, XmlPathStep::ATTRIBUTE});
      recorded = recordEnding(at->attributeEnds, valueStart, valueLength, 0, 0);
      currentIds_.pop();
    } else {
      if (!plan_.takesAttribute(name)) continue;
      path.push(name, -1, XmlPathStep::ATTRIBUTE);
      recorded = recordMatches(plan_.root(), valueStart, valueLength, 0, 0);
      path.pop();
    }
    // The plan is walked only after a new match, as nothing else can fill a row.
    if (recorded && plan_.stopsWhenAllRead() && allRead(plan_.root())) {
      stopped_ = true;
      return;
    }
  }
}

void XmlReaderHandler::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) {
  // Depth 1 is the taken-over element itself, whose end belongs to endOwnElement.
  if (subtreeDepth_ > 1) {
    // A child's own end goes to the content handler.
    if (--subtreeDepth_ == 1) subtreeEvents_ = subtreeContent_;
    if (subtreeEvents_ != nullptr) subtreeEvents_->endElement(uri, localname, qname);
    return;
  }
  endOwnElement(qname);
}

void XmlReaderHandler::endOwnElement(const XMLCh* qname) {
  std::vector<OpenElement>& elements = context_.getElementStack();
  if (elements.empty()) return;
  // Copied because the stack entry is popped before its last use would be convenient to track; the
  // offsets below rely on this element alone.
  const OpenElement element = elements.back();
  const std::int32_t now = documentOffset();
  if (onePass_) previousOffset_ = tagStartBefore(now);
  if (subtreeDepth_ == 1) {
    subtreeDepth_ = 0;
    subtreeContent_ = nullptr;
    subtreeEvents_ = nullptr;
    // For an empty-element tag the tag's start lies before contentStart, so the end of the content
    // is raised to contentStart.
    subtreeHandler_->endSubtree(std::max(previousOffset_, element.contentStart));
  }
  std::vector<NamespaceScope>& scopes = context_.getNamespaceScopes();
  if (scopes.size() > 1) scopes.pop_back();
  // For "<a>xy</a>" the content starts at 3 and the end tag at 5, which gives 2. For "<a/>" read
  // in one pass, the tag's start 0 lies before the content start 4, which gives 0.
  const std::int32_t contentLength = previousOffset_ > element.contentStart ? previousOffset_ - element.contentStart : 0;
  const XmlPath& current = context_.getCurrentPath();
  bool recorded = false;
  if (!current.isEmpty() && plan_.matchesByIds()) {
    // Only the nodes whose paths end in this name at this depth can match.
    const XmlQueryPlan::IdStep& last = currentIds_.back();
    // An id other than 0 came from nameAt at this same depth, so the lookup below finds an entry.
    // The depth index is one less than the number of steps.
    if (last.name != 0) {
      recorded = recordEnding(plan_.nameAt(currentIds_.size() - 1, last.name).elementEnds, element.contentStart,
                              contentLength, element.tagStart, now);
    }
  } else if (current.isEmpty() || plan_.takesElement(current.steps().back().name)) {
    recorded = recordMatches(plan_.root(), element.contentStart, contentLength, element.tagStart, now);
  }
  if (recorded && plan_.stopsWhenAllRead() && allRead(plan_.root())) stopped_ = true;
  elements.pop_back();
  // Must run before the path is popped, since the transformation paths are compared with this
  // element's path.
  if (output_ != nullptr) transformEndTag(utf8(qname), previousOffset_, now);
  context_.getCurrentPath().pop();
  currentIds_.pop();
  context_.getSiblingCounters().close();
}

// Walks down the plan's tree: 2 means the child's path is the current path, 1 that it leads to it
// and its children may match, 0 that the branch is left out.
bool XmlReaderHandler::recordMatches(const Node& node, std::int32_t start, std::int32_t length,
                                     std::int32_t elementStart, std::int32_t elementEnd) {
  bool recorded = false;
  for (const Node& child : node.children) {
    const int result = matchCurrent(child, node.idSteps.size());
    if (result == 2) {
      // The call stands before "|| recorded" so that it is still made when an earlier node has
      // matched.
      recorded = recordMatch(child, start, length, elementStart, elementEnd) || recorded;
    } else if (result == 1) {
      recorded = recordMatches(child, start, length, elementStart, elementEnd) || recorded;
    }
  }
  return recorded;
}

bool XmlReaderHandler::recordEnding(const std::vector<const Node*>& nodes, std::int32_t start, std::int32_t length,
                                    std::int32_t elementStart, std::int32_t elementEnd) {
  bool recorded = false;
  for (const Node* node : nodes) {
    // The nodes are reached directly and not through their parents, so no step is known to match
    // and the comparison starts at 0.
    if (matchCurrent(*node, 0) == 2) recorded = recordMatch(*node, start, length, elementStart, elementEnd) || recorded;
  }
  return recorded;
}

bool XmlReaderHandler::recordMatch(const Node& node, std::int32_t start, std::int32_t length,
                                   std::int32_t elementStart, std::int32_t elementEnd) {
  if (rows_[node.id] == nullptr) attachRow(node);
  XmlResultRow& row = *rows_[node.id];
  // Matches beyond the maximum are dropped, and false tells the callers that nothing changed.
  if (!hasRoom(row, node.maxMatches)) return false;
  row.matches.push_back({{document_ + start, length},
                         {document_ + elementStart, elementEnd - elementStart},
                         context_.getNamespaceScopes().back()});
  if (!node.children.empty()) {
    // There is one entry of child rows per match. Inner elements end first, so attachRow may have
    // made this match's entry already; a match without inner matches gets an empty one here,
    // keeping both lists aligned by index.
    if (row.subResults.size() < row.matches.size()) row.subResults.push_back(emptyRows(node.children.size()));
    // Clears the node's own pointer as well. When an inner element of the next match is recorded,
    // attachRow sees the missing row and opens a new entry instead of adding to this one.
    detachRows(node);
  }
  return true;
}

int XmlReaderHandler::matchCurrent(const Node& node, std::size_t from) const {
  if (!plan_.matchesByIds()) return node.path.match(context_.getCurrentPath());
  const std::size_t n = node.idSteps.size();
  if (n > currentIds_.size()) return 0;
  // The last step differs most often: it is compared first.
  for (std::size_t k = n; k-- > from;) {
    const XmlQueryPlan::IdStep& q = node.idSteps[k];
    const XmlQueryPlan::IdStep& s = currentIds_[k];
    if (q.name != s.name || q.kind != s.kind) return 0;
    // A position of -1 on either side matches any; otherwise a query for the second sibling
    // rejects the first.
    if (q.position != -1 && s.position != -1 && q.position != s.position) return 0;
  }
  // With all n steps equal, two steps against a path of two give 2, and two against a path of
  // three give 1.
  return n == currentIds_.size() ? 2 : 1;
}

// Creates the row of the node, first those of its ancestors that have none,
// each in the latest match of its parent; a parent that had its row already
// gets a first match entry only when it has none.
void XmlReaderHandler::attachRow(const Node& node) {
  const Node& parent = *node.parent;
  const bool parentHadRow = rows_[parent.id] != nullptr;
  if (!parentHadRow) attachRow(parent);
  XmlResultRow& parentRow = *rows_[parent.id];
  // A parent attached just now is in a new match, so it needs a new entry even if it holds entries
  // of earlier matches.
  if (!parentHadRow || parentRow.subResults.empty()) parentRow.subResults.push_back(emptyRows(parent.children.size()));
  XmlResultRow& row = parentRow.subResults.back()[node.index];
  row.name = node.name;
  rows_[node.id] = &row;
}

void XmlReaderHandler::detachRows(const Node& node) {
  // Relies on the plan's numbering: a node and its descendants have the ids from node.id up to,
  // but not including, node.end.
  std::fill(rows_.begin() + static_cast<std::ptrdiff_t>(node.id), rows_.begin() + static_cast<std::ptrdiff_t>(node.end),
            nullptr);
}

bool XmlReaderHandler::allRead(const Node& node) const {
  const XmlResultRow* row = rows_[node.id];
  // The root has an empty path and is not tested itself. A node without an attached row counts as
  // unread, and one with a negative maximum never fills up.
  if (!node.path.isEmpty() && (row == nullptr || hasRoom(*row, node.maxMatches))) return false;
  return std::all_of(node.children.begin(), node.children.end(), [this](const Node& c) { return allRead(c); });
}

void XmlReaderHandler::transformStartTag() {
  const std::int32_t now = documentOffset();
  for (const XmlPath& path : transformationPaths_) {
    if (!path.matchesExactly(context_.getCurrentPath())) continue;
    // Copies up to the end of the start tag, so that the element's content begins at
    // lastCopiedOffset_. If a second path matches the same element, nothing is left to copy.
    if (now > lastCopiedOffset_) output_->append(document_ + lastCopiedOffset_, static_cast<std::size_t>(now - lastCopiedOffset_));
    lastCopiedOffset_ = std::max(lastCopiedOffset_, now);
  }
}

void XmlReaderHandler::transformEndTag(const std::string& qualifiedName, std::int32_t endTagStart, std::int32_t now) {
  const std::vector<TransformationFunctionMap::Entry>& entries = transformations_.getEntries();
  for (std::size_t k = 0; k < transformationPaths_.size(); ++k) {
    if (!transformationPaths_[k].matchesExactly(context_.getCurrentPath())) continue;
    // The content not copied so far; empty for an empty-element tag, whose text was already copied
    // whole at the start event.
    const std::string old = endTagStart > lastCopiedOffset_
                                ? std::string(document_ + lastCopiedOffset_, static_cast<std::size_t>(endTagStart - lastCopiedOffset_))
                                : std::string();
    const std::string replacement = entries[k].function->apply(old);
    if (lastCopiedOffset_ <= endTagStart) {
      // The span is taken before appending, as the output's size is then the replacement's offset.
      // For "<a>old</a>" with the replacement "new", the output is "<a>", the span is {3, 3}, and
      // copying goes on at offset 6 with the end tag.
      transformations_.recordSpan(k, {static_cast<std::int32_t>(output_->size()), static_cast<std::int32_t>(replacement.size())});
      output_->append(replacement);
      lastCopiedOffset_ = endTagStart;
      continue;
    }
    // Written as an empty-element tag: write it out with a start and an end tag.
    const std::size_t slash = output_->rfind('/');
    // An empty replacement leaves the tag as written and records a span of length 0.
    if (replacement.empty() || slash == std::string::npos) {
      transformations_.recordSpan(k, {static_cast<std::int32_t>(output_->size()), 0});
      continue;
    }
    // Cuts the copied tag at its slash: "<a/>" becomes "<a", then "<a>", and with the replacement
    // "new" ends as "<a>new</a>". Copying then goes on behind the original tag.
    output_->resize(slash);
    output_->append(">");
    transformations_.recordSpan(k, {static_cast<std::int32_t>(output_->size()), static_cast<std::int32_t>(replacement.size())});
    output_->append(replacement).append("</").append(qualifiedName).append(">");
    lastCopiedOffset_ = now;
  }
}

// Call once, after the parse: lastCopiedOffset_ is not moved on, so a second call would append the
// same rest again.
void XmlReaderHandler::finishOutput() {
  if (output_ != nullptr && lastCopiedOffset_ < length_) {
    output_->append(document_ + lastCopiedOffset_, static_cast<std::size_t>(length_ - lastCopiedOffset_));
  }
}

}  // namespace olva::util::xml
