/*
 * Turns a document in memory into rows of matches and answers questions about them by row index or
 * by query path. The static entry points funnel into parse, which yields a set holding the rows
 * and possibly an error. Accessors look up a row, treat a missing one as "no match", and work from
 * spans that point into the caller's document, so that buffer must outlive the set and the spans
 * taken from it. Text is decoded on request, not while reading. Nested sets share ownership of the
 * whole row tree and point at one branch of it.
 */
#include "util/xml/XmlResultSet.h"

#include <algorithm>

#include "util/xml/XmlTextDecoding.h"

namespace olva::util::xml {

namespace {

const char* const NO_RESULTS = "No results";

std::string readFailure(const std::string& xpath, const std::string& message) {
  return "Fehler beim Lesen der XML-Daten (XPath: " + xpath + "): " + message;
}

}  // namespace

// rows_ is taken from owner_, which works because the class declares owner_ before rows_ and
// members are initialised in that order. Swapping the declarations would read owner_ before it
// exists.
XmlResultSet::XmlResultSet(std::vector<XmlResultRow> rows, XmlTranscoderHandle transcoder, bool encodingDeclared)
    : owner_(std::make_shared<const std::vector<XmlResultRow>>(std::move(rows))),
      rows_(owner_.get()),
      transcoder_(std::move(transcoder)),
      encodingDeclared_(encodingDeclared) {}

// Nothing is copied here: rows must lie inside the tree that owner holds, since the set keeps only
// its address. Sharing owner keeps that address valid after the outer set is gone.
XmlResultSet::XmlResultSet(std::shared_ptr<const std::vector<XmlResultRow>> owner,
                           const std::vector<XmlResultRow>& rows, XmlTranscoderHandle transcoder,
                           bool encodingDeclared)
    : owner_(std::move(owner)), rows_(&rows), transcoder_(std::move(transcoder)), encodingDeclared_(encodingDeclared) {}

// The rows stay as they are, so a set can have an error and matches at once. Code 0 would read as
// no error in hasError.
void XmlResultSet::setError(std::int32_t code, std::string message) {
  errorCode_ = code;
  errorMessage_ = std::move(message);
}

XmlResultSet XmlResultSet::read(const char* document, std::int32_t length, const XmlQuery& query,
                                const std::string& stopPath, XmlParserContextHolder* context,
                                const std::string& encoding) {
  // An empty map and a null output make this the plain read: the same path as a transformation,
  // with nothing to replace and nowhere to write.
  TransformationFunctionMap none;
  return readAndTransform(document, length, query, none, nullptr, stopPath, context, encoding);
}

XmlResultSet XmlResultSet::read(const char* document, std::int32_t length, const XmlQuery& query,
                                const XmlSubtrees& subtrees, const std::string& encoding) {
  TransformationFunctionMap none;
  // Of query and plan exactly one is non-null. Here the plan is null, so parse makes it from the
  // query; the overload below passes a ready plan and no query.
  return parse(document, length, &query, nullptr, none, nullptr, "", nullptr, encoding, &subtrees);
}

XmlResultSet XmlResultSet::read(const char* document, std::int32_t length, const XmlQueryPlan& plan,
                                const XmlSubtrees& subtrees, const std::string& encoding) {
  TransformationFunctionMap none;
  return parse(document, length, nullptr, &plan, none, nullptr, "", nullptr, encoding, &subtrees);
}

XmlResultSet XmlResultSet::readAndTransform(const char* document, std::int32_t length, const XmlQuery& query,
                                            TransformationFunctionMap& transformations, std::string* output,
                                            const std::string& stopPath, XmlParserContextHolder* holder,
                                            const std::string& encoding) {
  return parse(document, length, &query, nullptr, transformations, output, stopPath, holder, encoding, nullptr);
}

std::string XmlResultSet::readText(const std::string& document, const std::string& xpath) {
  XmlQuery root;
  // Reading matches the children of the query, not the query itself, so the path hangs below an
  // empty root and its result is row 0.
  root.addChild(XmlQuery(xpath, 1));
  const XmlResultSet set = read(document.data(), static_cast<std::int32_t>(document.size()), root);
  // An error counts only when nothing was found before it: if the document breaks off after the
  // first match, that match is still returned. No error and no match gives the empty text.
  if (set.hasError() && !set.hasMatch(std::size_t{0})) throw std::runtime_error(readFailure(xpath, set.getErrorMessage()));
  try {
    return set.getText(std::size_t{0});
  } catch (const ParseException& e) {
    throw std::runtime_error(readFailure(xpath, e.what()));
  }
}

std::string XmlResultSet::readRawText(const std::string& document, const std::string& xpath) {
  XmlQuery root;
  root.addChild(XmlQuery(xpath, 1));
  const XmlResultSet set = read(document.data(), static_cast<std::int32_t>(document.size()), root);
  if (set.hasError() && !set.hasMatch(std::size_t{0})) throw std::runtime_error(readFailure(xpath, set.getErrorMessage()));
  const char* text = nullptr;
  std::int32_t length = 0;
  // The bytes are copied out undecoded. The condition is evaluated first, so text and length are
  // set before the string is built from them.
  return set.getRawText(std::size_t{0}, text, length) ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::string XmlResultSet::transform(const std::string& document, const std::string& path,
                                    const std::string& replacement) {
  TransformationFunctionMap transformations;
  transformations.addStaticReplacement(path, replacement);
  std::string output;
  const XmlResultSet set = readAndTransform(document.data(), static_cast<std::int32_t>(document.size()), XmlQuery(),
                                            transformations, &output);
  // Stricter than readText: any error throws, even after some replacements, so a partly written
  // output is never returned.
  if (set.hasError()) {
    throw std::runtime_error("Fehler beim Transformieren der XML-Daten (XPath: " + path + "): " + set.getErrorMessage());
  }
  return output;
}

const XmlResultRow* XmlResultSet::row(std::size_t index) const {
  // After clear or in a default-made set the row count is 0, so rows_ is not dereferenced while
  // null.
  return index < getRowCount() ? &(*rows_)[index] : nullptr;
}

const XmlResultRow* XmlResultSet::row(std::string_view name) const {
  const int index = indexOf(name);
  return index < 0 ? nullptr : &(*rows_)[static_cast<std::size_t>(index)];
}

int XmlResultSet::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < getRowCount(); ++i) {
    const XmlResultRow& r = (*rows_)[i];
    // A row has no name until its query matched, so an unmatched path is not found by name
    // although its row exists. With rows "a" (unmatched) and "b" (matched), "a" gives -1 and "b"
    // gives 1. Of equal names the first wins.
    if (r.name && *r.name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string XmlResultSet::getRowName(std::size_t index) const {
  const XmlResultRow* r = row(index);
  return r && r->name ? *r->name : std::string();
}

bool XmlResultSet::hasMatch(std::size_t index) const { return getMatchCount(index) > 0; }
bool XmlResultSet::hasMatch(std::string_view name) const { return getMatchCount(name) > 0; }

std::size_t XmlResultSet::getMatchCount(std::size_t index) const {
  const XmlResultRow* r = row(index);
  return r ? r->matches.size() : 0;
}

std::size_t XmlResultSet::getMatchCount(std::string_view name) const {
  const XmlResultRow* r = row(name);
  return r ? r->matches.size() : 0;
}

namespace {

bool firstSpan(const XmlResultRow* r, const char*& text, std::int32_t& length) {
  // On false the caller's text and length are left untouched, so they must not be read unless set
  // beforehand.
  if (!r || r->matches.empty()) return false;
  text = r->matches.front().text.text;
  length = r->matches.front().text.length;
  return true;
}

}  // namespace

bool XmlResultSet::getRawText(std::size_t index, const char*& text, std::int32_t& length) const {
  return firstSpan(row(index), text, length);
}

bool XmlResultSet::getRawText(std::string_view name, const char*& text, std::int32_t& length) const {
  return firstSpan(row(name), text, length);
}

namespace {

// One part of each match.
template <class Part>
std::vector<Part> partsOf(const XmlResultRow* r, Part XmlRowMatch::*part) {
  // The member pointer picks the part and fixes the element type of the result. Entry k belongs to
  // match k; a null row gives an empty list.
  std::vector<Part> parts;
  if (!r) return parts;
  parts.reserve(r->matches.size());
  for (const XmlRowMatch& match : r->matches) parts.push_back(match.*part);
  return parts;
}

}  // namespace

std::vector<XmlTextSpan> XmlResultSet::getRawTexts(std::size_t index) const {
  return partsOf(row(index), &XmlRowMatch::text);
}

std::vector<XmlTextSpan> XmlResultSet::getRawTexts(std::string_view name) const {
  return partsOf(row(name), &XmlRowMatch::text);
}

bool XmlResultSet::getElementSpan(std::size_t index, std::size_t match, const char*& text, std::int32_t& length) const {
  const XmlResultRow* r = row(index);
  // True does not mean a non-empty span: for an attribute match the element span has length 0.
  if (!r || match >= r->matches.size()) return false;
  text = r->matches[match].element.text;
  length = r->matches[match].element.length;
  return true;
}

std::string XmlResultSet::textOf(const XmlResultRow* r) const {
  if (!r || r->matches.empty()) return {};
  const XmlTextSpan& span = r->matches.front().text;
  try {
    std::string text = decodeReferences(std::string_view(span.text, static_cast<std::size_t>(span.length)));
    removeComments(text);
    return text;
  } catch (ParseException& e) {
    // The exception is caught by non-const reference so that the path can be added to the very
    // object that the bare throw passes on.
    e.path = r->name ? *r->name : std::string();
    throw;
  }
}

std::string XmlResultSet::getText(std::size_t index) const { return textOf(row(index)); }
std::string XmlResultSet::getText(std::string_view name) const { return textOf(row(name)); }

std::vector<std::string> XmlResultSet::textsOf(const XmlResultRow* r) const {
  std::vector<std::string> texts;
  if (!r) return texts;
  texts.reserve(r->matches.size());
  for (const XmlRowMatch& match : r->matches) {
    const XmlTextSpan& span = match.text;
    try {
      texts.push_back(decodeReferences(std::string_view(span.text, static_cast<std::size_t>(span.length))));
    } catch (const ParseException&) {
      // The empty text keeps the positions aligned with the matches: if the second of three cannot
      // be decoded, the result is like "a", "", "c". Other exceptions still leave the method.
      texts.emplace_back();
    }
  }
  return texts;
}

std::vector<std::string> XmlResultSet::getTexts(std::size_t index) const { return textsOf(row(index)); }
std::vector<std::string> XmlResultSet::getTexts(std::string_view name) const { return textsOf(row(name)); }

std::vector<NamespaceScope> XmlResultSet::getNamespaceScopes(std::size_t index) const {
  return partsOf(row(index), &XmlRowMatch::namespaces);
}

std::vector<NamespaceScope> XmlResultSet::getNamespaceScopes(std::string_view name) const {
  return partsOf(row(name), &XmlRowMatch::namespaces);
}

// Entries beyond the recorded matches belong to matches that the limit
// ignored; they are not handed out.
XmlResultSet XmlResultSet::subResultOf(const XmlResultRow* r) const {
  // A missing nested result is a set with code 5 and no rows, so callers can go on asking it and
  // get "no match". It still tells whether the encoding was declared.
  if (!r || r->subResults.empty() || r->matches.empty()) {
    XmlResultSet none;
    none.setError(5, NO_RESULTS);
    none.encodingDeclared_ = encodingDeclared_;
    return none;
  }
  // Only the first match's rows are used. The new set starts without an error, even if this one
  // has one, so reading errors must be checked on the outer set.
  return XmlResultSet(owner_, r->subResults.front(), transcoder_, encodingDeclared_);
}

XmlResultSet XmlResultSet::getSubResult(std::size_t index) const { return subResultOf(row(index)); }
XmlResultSet XmlResultSet::getSubResult(std::string_view name) const { return subResultOf(row(name)); }

std::vector<XmlResultSet> XmlResultSet::subResultsOf(const XmlResultRow* r) const {
  std::vector<XmlResultSet> sets;
  if (!r) return sets;
  // With three entries but two matches, two sets are returned. Unlike the single form, no match
  // gives an empty list and not a set with code 5.
  const std::size_t count = std::min(r->subResults.size(), r->matches.size());
  sets.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    sets.push_back(XmlResultSet(owner_, r->subResults[k], transcoder_, encodingDeclared_));
  }
  return sets;
}

std::vector<XmlResultSet> XmlResultSet::getSubResults(std::size_t index) const { return subResultsOf(row(index)); }
std::vector<XmlResultSet> XmlResultSet::getSubResults(std::string_view name) const { return subResultsOf(row(name)); }

void XmlResultSet::clear() {
  // Nested sets handed out earlier hold their own share of the tree and stay usable. rows_ has to
  // be reset along with owner_, as it may point into a tree that is freed here.
  owner_.reset();
  rows_ = nullptr;
  errorMessage_.clear();
  transcoder_.reset();
}

}  // namespace olva::util::xml
