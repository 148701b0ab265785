#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace olva::util::xml {

class XmlStreamWriterException : public std::runtime_error {
 public:
  explicit XmlStreamWriterException(const std::string& message) : std::runtime_error(message) {}
};

// Appends the value as the writer writes attribute values: "&", "<", ">" and
// the double quotation mark as entity references, TAB, CR and LF as character
// references (a parser would read them as blanks otherwise).
void appendEscapedAttributeValue(std::string& out, std::string_view value);

// Writes XML sequentially into a text the caller owns. Text and attribute
// values are escaped; with formatting on, markup is laid out with CR LF and
// one TAB per open element.
class XmlStreamWriter {
 public:
  XmlStreamWriter(std::string& target, std::string encoding, bool formatting);
  XmlStreamWriter(const XmlStreamWriter&) = delete;
  XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

  void setDefaultNamespace(const std::string& uri) { defaultNamespace_ = uri; }
  // True suppresses the automatic xmlns declaration on the first element.
  void setDefaultNamespaceDeclared(bool declared) { defaultNamespaceDeclared_ = declared; }
  void setPrefix(const std::string& prefix, const std::string& uri) { prefixes_[uri] = prefix; }

  void writeStartDocument();
  void writeStartDocument(std::string_view version);
  void writeStartDocument(std::string_view encoding, std::string_view version);
  void writeStartElement(std::string_view name);
  void writeStartElement(const std::string& uri, std::string_view name);
  void writeStartElement(std::string_view prefix, std::string_view name, const std::string& uri);
  void writeEmptyElement(std::string_view name);
  void writeEmptyElement(const std::string& uri, std::string_view name);
  void writeEmptyElement(std::string_view prefix, const std::string& uri, std::string_view name);
  void writeEndElement();
  void writeEndDocument();
  void writeAttribute(std::string_view name, std::string_view value);
  void writeAttribute(const std::string& uri, std::string_view name, std::string_view value);
  void writeAttribute(std::string_view prefix, const std::string& uri, std::string_view name, std::string_view value);
  void writeDefaultNamespace(std::string_view uri);
  void writeNamespace(std::string_view prefix, std::string_view uri);
  void writeCharacters(std::string_view text);
  void writeCharacters(const char* characters, std::size_t length);
  void writeTextElement(std::string_view name, std::string_view text);
  void writeTextElement(const std::string& uri, std::string_view name, std::string_view text);
  void writeOptionalTextElement(std::string_view name, std::string_view text);
  void writeOptionalTextElement(const std::string& uri, std::string_view name, std::string_view text);
  void writeCDATA(std::string_view text);
  void writeComment(std::string_view text);
  void writeDTD(std::string_view text);
  void writeProcessingInstruction(std::string_view target, std::string_view data);
  void writeProcessingInstruction(std::string_view target);
  void writeRaw(std::string_view text);
  void writeRaw(const char* characters, std::size_t length);
  void writeUnescaped(std::string_view text);

 private:
  enum class Pending { NONE = 0, EMPTY_ELEMENT = 1, START_TAG = 2 };

  void closePending();
  void lineBreak();
  void indent();
  void openTag(std::string_view qualifiedName);
  void declareDefaultNamespace();
  const std::string& prefixOf(const std::string& uri) const;
  void requirePendingTag() const;
  void attribute(std::string_view prefix, std::string_view name, std::string_view value);
  void append(std::string_view text);

  std::string encoding_;
  std::string& target_;
  std::deque<std::string> elements_;
  std::map<std::string, std::string> prefixes_;
  std::string defaultNamespace_;
  bool defaultNamespaceDeclared_ = false;
  Pending pending_ = Pending::NONE;
  bool formatting_;
  bool written_ = false;
  bool lastWasClosing_ = false;
};

}  // namespace olva::util::xml
