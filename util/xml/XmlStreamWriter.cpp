/*
 * Appends XML to the caller's string as the calls arrive, with no buffer and no rollback: after an
 * exception, what was already written stays in the target. Starting an element leaves its tag open
 * in pending_, so attributes can still follow; the next content, markup or end call closes it
 * through closePending. elements_ holds the qualified names of the open elements and gives both
 * the end tag names and the indentation depth. Prefixes and the default namespace must be set
 * before the calls that look them up.
 */
#include "util/xml/XmlStreamWriter.h"

#include "util/StringUtil.h"

namespace olva::util::xml {

namespace {

const char* const NAMESPACE_NOT_FOUND = "Namensraum nicht gefunden";
const char* const NO_CURRENT_ELEMENT = "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
const char* const NO_OPEN_ELEMENT = "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";

// Null means the character is copied unchanged. Escaping ">" also keeps "]]>" out of character
// data, where XML forbids it.
const char* textReplacement(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
  }
}

// TAB, CR and LF are written as references so that a re-read gives the same
// value (a parser normalises them to blanks in attribute values).
const char* attributeReplacement(char c) {
  switch (c) {
    case '"': return "&quot;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return textReplacement(c);
  }
}

// Replacement: a function object, so that its calls are inlined.
template <class Replacement>
void appendEscaped(std::string& out, std::string_view text, Replacement replacement) {
  // from marks the start of the run not yet copied. For "a<b", index 1 appends "a" and "&lt;" and
  // moves from to 2; the append after the loop adds "b".
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const char* r = replacement(text[i])) {
      out.append(text.substr(from, i - from)).append(r);
      from = i + 1;
    }
  }
  out.append(text.substr(from));
}

}  // namespace

void appendEscapedAttributeValue(std::string& out, std::string_view value) {
  appendEscaped(out, value, [](char c) { return attributeReplacement(c); });
}

XmlStreamWriter::XmlStreamWriter(std::string& target, std::string encoding, bool formatting)
    : encoding_(std::move(encoding)), target_(target), formatting_(formatting) {}

// written_ records that this writer has written, not that the target holds text, so the first
// markup gets no line break even when the caller's string was not empty.
void XmlStreamWriter::append(std::string_view text) {
  target_.append(text);
  written_ = true;
}

// Does nothing when no tag is pending, so calling it twice is harmless. A start tag ends with ">"
// even if no content follows, giving "<a></a>"; only the empty element calls give "<a/>".
void XmlStreamWriter::closePending() {
  if (pending_ == Pending::START_TAG) append(">");
  if (pending_ == Pending::EMPTY_ELEMENT) append("/>");
  pending_ = Pending::NONE;
}

void XmlStreamWriter::lineBreak() {
  if (formatting_ && written_) append("\r\n");
}

// Runs before a name is pushed and after it is popped, so start and end tag of an element get the
// same depth: one TAB for a child of the root.
void XmlStreamWriter::indent() {
  if (formatting_ && written_ && !elements_.empty()) target_.append(elements_.size(), '\t');
}

void XmlStreamWriter::openTag(std::string_view qualifiedName) {
  lineBreak();
  indent();
  append("<");
  append(qualifiedName);
}

// Must follow the tag name directly, as it writes into the open tag. The flag is set even when
// there is no URI, so a default namespace set after the first element is not declared
// automatically.
void XmlStreamWriter::declareDefaultNamespace() {
  if (!defaultNamespaceDeclared_ && !defaultNamespace_.empty()) attribute("", "xmlns", defaultNamespace_);
  defaultNamespaceDeclared_ = true;
}

// An empty result means the name is written without a prefix. A URI registered with an empty
// prefix counts as not found, unless it is the default namespace.
const std::string& XmlStreamWriter::prefixOf(const std::string& uri) const {
  static const std::string none;
  if (uri == defaultNamespace_) return none;
  const auto found = prefixes_.find(uri);
  if (found == prefixes_.end() || found->second.empty()) throw XmlStreamWriterException(NAMESPACE_NOT_FOUND);
  return found->second;
}

void XmlStreamWriter::requirePendingTag() const {
  if (pending_ == Pending::NONE) throw XmlStreamWriterException(NO_CURRENT_ELEMENT);
}

// Leaves the check for an open tag to its callers. It bypasses append and so sets written_ itself.
void XmlStreamWriter::attribute(std::string_view prefix, std::string_view name, std::string_view value) {
  std::string& out = target_;
  out.push_back(' ');
  if (!prefix.empty()) out.append(prefix).push_back(':');
  out.append(name).append("=\"");
  appendEscapedAttributeValue(out, value);
  out.push_back('"');
  written_ = true;
}

void XmlStreamWriter::writeStartDocument() { writeStartDocument("1.0"); }

void XmlStreamWriter::writeStartDocument(std::string_view version) { writeStartDocument(encoding_, version); }

// The declaration is written as a processing instruction named xml. The encoding is only a label
// here; the bytes written are not converted to it.
void XmlStreamWriter::writeStartDocument(std::string_view encoding, std::string_view version) {
  std::string data = "version=\"";
  data.append(version).append("\" encoding=\"").append(encoding).append("\"");
  writeProcessingInstruction("xml", data);
}

void XmlStreamWriter::writeStartElement(std::string_view name) {
  closePending();
  openTag(name);
  pending_ = Pending::START_TAG;
  elements_.emplace_back(name);
  declareDefaultNamespace();
  lastWasClosing_ = false;
}

void XmlStreamWriter::writeStartElement(const std::string& uri, std::string_view name) {
  // The lookup comes before any output, so an unknown URI throws with the previous tag still open
  // for attributes.
  const std::string& prefix = prefixOf(uri);
  if (prefix.empty()) {
    writeStartElement(name);
  } else {
    writeStartElement(prefix, name, uri);
  }
}

// The URI is not used: the prefix is written as given, and declaring it is left to the caller, for
// example with writeNamespace.
void XmlStreamWriter::writeStartElement(std::string_view prefix, std::string_view name, const std::string&) {
  closePending();
  std::string qualified(prefix);
  qualified.append(":").append(name);
  openTag(qualified);
  pending_ = Pending::START_TAG;
  elements_.push_back(std::move(qualified));
  declareDefaultNamespace();
  lastWasClosing_ = false;
}

// The typed empty arguments select the overload with a prefix, which then writes none.
void XmlStreamWriter::writeEmptyElement(std::string_view name) { writeEmptyElement(std::string_view(), std::string(), name); }

void XmlStreamWriter::writeEmptyElement(const std::string& uri, std::string_view name) {
  closePending();
  writeEmptyElement(prefixOf(uri), uri, name);
}

void XmlStreamWriter::writeEmptyElement(std::string_view prefix, const std::string&, std::string_view name) {
  closePending();
  lineBreak();
  indent();
  append("<");
  if (!prefix.empty()) {
    append(prefix);
    append(":");
  }
  append(name);
  pending_ = Pending::EMPTY_ELEMENT;
  declareDefaultNamespace();
  // The element is not pushed, so no writeEndElement belongs to it. It counts as a closed child,
  // which puts the parent's end tag on its own line.
  lastWasClosing_ = true;
}

void XmlStreamWriter::writeEndElement() {
  closePending();
  if (elements_.empty()) throw XmlStreamWriterException(NO_OPEN_ELEMENT);
  const std::string name = std::move(elements_.back());
  elements_.pop_back();
  // With formatting on, an element holding only text stays on one line, as in "<b>x</b>", while
  // the end tag after a child element starts a new one.
  if (lastWasClosing_) {
    lineBreak();
    indent();
  }
  append("</");
  append(name);
  append(">");
  lastWasClosing_ = true;
}

// Closes what is still open, innermost first; with nothing open it does not throw.
void XmlStreamWriter::writeEndDocument() {
  closePending();
  while (!elements_.empty()) writeEndElement();
}

void XmlStreamWriter::writeAttribute(std::string_view name, std::string_view value) {
  requirePendingTag();
  attribute("", name, value);
}

void XmlStreamWriter::writeAttribute(const std::string& uri, std::string_view name, std::string_view value) {
  requirePendingTag();
  attribute(prefixOf(uri), name, value);
}

void XmlStreamWriter::writeAttribute(std::string_view prefix, const std::string&, std::string_view name,
                                     std::string_view value) {
  requirePendingTag();
  attribute(prefix, name, value);
}

// Writes the attribute only: prefixOf and the automatic declaration go by the values from the
// setters.
void XmlStreamWriter::writeDefaultNamespace(std::string_view uri) { writeAttribute("xmlns", uri); }

void XmlStreamWriter::writeNamespace(std::string_view prefix, std::string_view uri) {
  std::string name = "xmlns:";
  name.append(prefix);
  writeAttribute(std::string_view(name), uri);
}

// Adds no line break or indentation, which would become part of the text. Empty text still closes
// a pending tag.
void XmlStreamWriter::writeCharacters(std::string_view text) {
  closePending();
  appendEscaped(target_, text, [](char c) { return textReplacement(c); });
  written_ = true;
}

void XmlStreamWriter::writeCharacters(const char* characters, std::size_t length) {
  writeCharacters(std::string_view(characters, length));
}

void XmlStreamWriter::writeTextElement(std::string_view name, std::string_view text) {
  // Empty text gives "<a/>" rather than the "<a></a>" of a start and end call.
  if (text.empty()) {
    writeEmptyElement(name);
    return;
  }
  writeStartElement(name);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeTextElement(const std::string& uri, std::string_view name, std::string_view text) {
  if (text.empty()) {
    writeEmptyElement(uri, name);
    return;
  }
  writeStartElement(uri, name);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeOptionalTextElement(std::string_view name, std::string_view text) {
  if (!text.empty()) writeTextElement(name, text);
}

void XmlStreamWriter::writeOptionalTextElement(const std::string& uri, std::string_view name, std::string_view text) {
  if (!text.empty()) writeTextElement(uri, name, text);
}

void XmlStreamWriter::writeCDATA(std::string_view text) {
  closePending();
  append("<![CDATA[");
  std::size_t start = 0;
  // Each "]]>" is split over two sections, since it would end the section early. "a]]>b" becomes
  // "<![CDATA[a]]]]><![CDATA[>b]]>", which a parser reads as the original text.
  for (std::size_t at = text.find("]]>"); at != std::string_view::npos; at = text.find("]]>", at + 1)) {
    append(text.substr(start, at + 2 - start));
    append("]]><![CDATA[");
    start = at + 2;
  }
  append(text.substr(start));
  append("]]>");
}

void XmlStreamWriter::writeComment(std::string_view text) {
  closePending();
  append("<!--");
  append(replaceAll(text, "-->", "--&gt;"));
  append("-->");
}

void XmlStreamWriter::writeDTD(std::string_view text) {
  closePending();
  append("<!DOCTYPE ");
  append(text);
  append(">");
}

void XmlStreamWriter::writeProcessingInstruction(std::string_view target, std::string_view data) {
  closePending();
  lineBreak();
  indent();
  append("<?");
  append(target);
  append(" ");
  // "?>" in the data would end the instruction early. Parsers do not resolve references here, so a
  // reader gets "&gt;" literally.
  append(replaceAll(data, "?>", "?&gt;"));
  append("?>");
}

void XmlStreamWriter::writeProcessingInstruction(std::string_view target) {
  closePending();
  lineBreak();
  indent();
  append("<?");
  append(target);
  append("?>");
}

// The text is neither escaped nor tracked in elements_, so elements opened in it must also be
// closed by the caller's raw text.
void XmlStreamWriter::writeRaw(std::string_view text) {
  closePending();
  append(text);
}

void XmlStreamWriter::writeRaw(const char* characters, std::size_t length) { writeRaw(std::string_view(characters, length)); }

void XmlStreamWriter::writeUnescaped(std::string_view text) { writeRaw(text); }

}  // namespace olva::util::xml
