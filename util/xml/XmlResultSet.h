#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/TransformationFunctionMap.h"
#include "util/xml/XmlParserContext.h"
#include "util/xml/XmlQuery.h"
#include "util/xml/XmlQueryPlan.h"
#include "util/xml/XmlSubtreeHandler.h"
#include "util/xml/XmlTranscoding.h"

namespace olva::util::xml {

// A matched text inside the caller's document buffer; nothing is copied.
struct XmlTextSpan {
  const char* text = nullptr;
  std::int32_t length = 0;
};

// One match of a query node.
struct XmlRowMatch {
  XmlTextSpan text;     // element content or raw attribute value
  XmlTextSpan element;  // whole element; empty span at the document start for attributes
  NamespaceScope namespaces;  // declared on the matched element
};

// What one query node collected inside one match of its parent.
struct XmlResultRow {
  std::shared_ptr<const std::string> name;  // the query's path text; null until it matched
  std::vector<XmlRowMatch> matches;
  std::vector<std::vector<XmlResultRow>> subResults;  // per match: one row per child query
};

// Rows of the children of one query node, read from a document in memory.
// Reading errors are recorded, not thrown:
//   1 wrong encoding or no transcoder, 2 parser exception, 3 not well-formed
//   or refused input, 5 no nested result.
// A document that carries a DOCTYPE declaration and elements nested deeper
// than MAX_DEPTH are refused with code 3.
class XmlResultSet {
 public:
  static constexpr std::size_t MAX_DEPTH = 256;

  class ParseException : public std::runtime_error {
   public:
    explicit ParseException(const std::string& message) : std::runtime_error(message) {}
    std::string path;  // the row's query path once the exception leaves getText
  };

  XmlResultSet() = default;

  // Matches the children of the query from the document root. stopPath ends
  // reading at its first start tag; context continues an earlier read of the
  // same document; a non-empty encoding decodes the document with it and
  // refuses a declaration naming another. Throws boost::bad_lexical_cast for a
  // query path with a bad position and std::bad_alloc when memory runs out.
  static XmlResultSet read(const char* document, std::int32_t length, const XmlQuery& query,
                           const std::string& stopPath = "", XmlParserContextHolder* context = nullptr,
                           const std::string& encoding = "");
  static XmlResultSet readAndTransform(const char* document, std::int32_t length, const XmlQuery& query,
                                       TransformationFunctionMap& transformations, std::string* output,
                                       const std::string& stopPath = "", XmlParserContextHolder* context = nullptr,
                                       const std::string& encoding = "");
  // As read with no stop path and a fresh context, handing what lies inside
  // the elements of subtrees.path to subtrees.handler.
  static XmlResultSet read(const char* document, std::int32_t length, const XmlQuery& query,
                           const XmlSubtrees& subtrees, const std::string& encoding);
  // As that read, with the plan of a query the caller made once.
  static XmlResultSet read(const char* document, std::int32_t length, const XmlQueryPlan& plan,
                           const XmlSubtrees& subtrees, const std::string& encoding);
  // Decoded text of the first match of the path; throws std::runtime_error when reading failed.
  static std::string readText(const std::string& document, const std::string& xpath);
  static std::string readRawText(const std::string& document, const std::string& xpath);
  // The document with the content of every element the path selects replaced.
  static std::string transform(const std::string& document, const std::string& path, const std::string& replacement);

  bool hasError() const { return errorCode_ != 0; }
  std::int32_t getErrorCode() const { return errorCode_; }
  std::string getErrorMessage() const { return errorMessage_; }
  bool hasDeclaredEncoding() const { return encodingDeclared_; }
  std::size_t getRowCount() const { return rows_ != nullptr ? rows_->size() : 0; }

  int indexOf(std::string_view name) const;
  std::string getRowName(std::size_t index) const;

  bool hasMatch(std::size_t index) const;
  bool hasMatch(std::string_view name) const;
  std::size_t getMatchCount(std::size_t index) const;
  std::size_t getMatchCount(std::string_view name) const;
  bool getRawText(std::size_t index, const char*& text, std::int32_t& length) const;
  bool getRawText(std::string_view name, const char*& text, std::int32_t& length) const;
  std::vector<XmlTextSpan> getRawTexts(std::size_t index) const;
  std::vector<XmlTextSpan> getRawTexts(std::string_view name) const;
  bool getElementSpan(std::size_t index, std::size_t match, const char*& text, std::int32_t& length) const;
  // References decoded, comments removed; throws ParseException for an empty numeric reference.
  std::string getText(std::size_t index) const;
  std::string getText(std::string_view name) const;
  // References decoded, comments kept; a match that cannot be decoded gives the empty text.
  std::vector<std::string> getTexts(std::size_t index) const;
  std::vector<std::string> getTexts(std::string_view name) const;
  std::vector<NamespaceScope> getNamespaceScopes(std::size_t index) const;
  std::vector<NamespaceScope> getNamespaceScopes(std::string_view name) const;
  XmlResultSet getSubResult(std::size_t index) const;
  XmlResultSet getSubResult(std::string_view name) const;
  std::vector<XmlResultSet> getSubResults(std::size_t index) const;
  std::vector<XmlResultSet> getSubResults(std::string_view name) const;

  void clear();

  // Used by the reader to build a set.
  XmlResultSet(std::vector<XmlResultRow> rows, XmlTranscoderHandle transcoder, bool encodingDeclared);
  void setError(std::int32_t code, std::string message);

 private:
  // A set over rows inside the tree that owner holds.
  XmlResultSet(std::shared_ptr<const std::vector<XmlResultRow>> owner, const std::vector<XmlResultRow>& rows,
               XmlTranscoderHandle transcoder, bool encodingDeclared);
  // From the query's plan, made here from the query when plan is null.
  static XmlResultSet parse(const char* document, std::int32_t length, const XmlQuery* query, const XmlQueryPlan* plan,
                            TransformationFunctionMap& transformations, std::string* output, const std::string& stopPath,
                            XmlParserContextHolder* holder, const std::string& encoding, const XmlSubtrees* subtrees);
  const XmlResultRow* row(std::size_t index) const;
  const XmlResultRow* row(std::string_view name) const;
  std::string textOf(const XmlResultRow* row) const;
  std::vector<std::string> textsOf(const XmlResultRow* row) const;
  XmlResultSet subResultOf(const XmlResultRow* row) const;
  std::vector<XmlResultSet> subResultsOf(const XmlResultRow* row) const;

  // Sets over the rows of one read share them.
  std::shared_ptr<const std::vector<XmlResultRow>> owner_;
  const std::vector<XmlResultRow>* rows_ = nullptr;
  std::string errorMessage_;
  std::int32_t errorCode_ = 0;
  XmlTranscoderHandle transcoder_;
  bool encodingDeclared_ = false;
};

}  // namespace olva::util::xml
