// XmlResultSet::parse: the parse of a memory buffer, in one pass or token by token.

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "util/Conversions.h"
#include "util/xml/XmlDocumentStart.h"
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlReaderHandler.h"
#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlUndecodableBytes.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

// Detaches the read's handlers from a reader that may outlive the read.
class HandlerInstallation {
 public:
  HandlerInstallation(SAX2XMLReader& reader, XmlReaderHandler& handler) : reader_(reader) {
    reader_.setContentHandler(&handler);
    reader_.setErrorHandler(&handler);
    reader_.setEntityResolver(&handler);
    // With a lexical handler the reader reports DOCTYPE declarations to itself.
    reader_.setLexicalHandler(&handler);
  }
  ~HandlerInstallation() {
    reader_.setContentHandler(nullptr);
    reader_.setErrorHandler(nullptr);
    reader_.setEntityResolver(nullptr);
    reader_.setLexicalHandler(nullptr);
  }
  HandlerInstallation(const HandlerInstallation&) = delete;
  HandlerInstallation& operator=(const HandlerInstallation&) = delete;

 private:
  SAX2XMLReader& reader_;
};

// The handlers of the XML declaration, installed while the parser reads the
// prolog only (a read in one pass has the handler remove them at the root
// element): installed for the whole read, each would hear every element and
// text of the document.
class DeclarationHandlers {
 public:
  DeclarationHandlers(SAX2XMLReader& reader, XMLDocumentHandler& encoding, XMLDocumentHandler* version)
      : reader_(reader), encoding_(encoding), version_(version) {
    reader_.installAdvDocHandler(&encoding_);
    if (version_ != nullptr) reader_.installAdvDocHandler(version_);
  }
  ~DeclarationHandlers() {
    if (version_ != nullptr) reader_.removeAdvDocHandler(version_);
    reader_.removeAdvDocHandler(&encoding_);
  }
  DeclarationHandlers(const DeclarationHandlers&) = delete;
  DeclarationHandlers& operator=(const DeclarationHandlers&) = delete;

 private:
  SAX2XMLReader& reader_;
  XMLDocumentHandler& encoding_;
  XMLDocumentHandler* version_;
};

// Tells the subtree handler the version the XML declaration names.
class VersionReport : public AbstractXmlDocumentHandler {
 public:
  VersionReport(XMLTranscoder& transcoder, XmlSubtreeHandler* handler) : transcoder_(transcoder), handler_(handler) {}
  void XMLDecl(const XMLCh* const version, const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    if (handler_ != nullptr) handler_->documentVersion(transcodeToUtf8(version, transcoder_));
  }

 private:
  XMLTranscoder& transcoder_;
  XmlSubtreeHandler* handler_;
};

// The leased reader is kept only after a read that ended as on a new reader:
// a failed one may leave state in it (such as the version of a declaration
// it refused) that a later read would inherit.
class ReadOutcome {
 public:
  explicit ReadOutcome(XmlParserContext& context) : context_(context) {}
  ~ReadOutcome() {
    if (succeeded_) {
      context_.leasedReaderSucceeded();
    } else {
      context_.discardLeasedReader();
    }
  }
  ReadOutcome(const ReadOutcome&) = delete;
  ReadOutcome& operator=(const ReadOutcome&) = delete;
  void succeeded() { succeeded_ = true; }

 private:
  XmlParserContext& context_;
  bool succeeded_ = false;
};

std::string fatalErrorMessage(XMLFileLoc line, XMLFileLoc column, const std::string& message) {
  return "Fehler beim Einlesen der XML-Daten in Zeile " + olva::util::toString(static_cast<unsigned long long>(line)) +
         " Spalte " + olva::util::toString(static_cast<unsigned long long>(column)) + ". Nachricht: \"" + message + "\"";
}

// Line and column (1-based) of a document offset, counting bytes.
std::pair<XMLFileLoc, XMLFileLoc> lineAndColumn(const char* document, std::int32_t offset) {
  const std::string_view before(document, static_cast<std::size_t>(offset));
  const std::size_t lineStart = before.rfind('\n');
  const auto line = static_cast<XMLFileLoc>(std::count(before.begin(), before.end(), '\n') + 1);
  const auto column = static_cast<XMLFileLoc>(lineStart == std::string_view::npos ? offset + 1 : offset - lineStart);
  return {line, column};
}

// Where the parser's error lies: its own place, unless the error is a byte
// sequence the document's encoding refuses, which the parser reports where
// its scanner stood when it decoded the block ahead.
std::pair<XMLFileLoc, XMLFileLoc> truePlace(const char* document, std::int32_t length, const std::string& encoding,
                                            const std::string& message, XMLTranscoder& messages,
                                            std::pair<XMLFileLoc, XMLFileLoc> reported) {
  const std::unique_ptr<XMLTranscoder> transcoder(createTranscoder(encoding.c_str()));
  if (!transcoder) return reported;
  const auto fault = findUndecodableBytes(document, static_cast<std::size_t>(length), *transcoder, messages);
  if (!fault || fault->message != message) return reported;
  return lineAndColumn(document, static_cast<std::int32_t>(fault->offset));
}

bool namesUtf8(std::string_view name) { return equalIgnoringAsciiCase(name, "UTF-8"); }

// Whether the document is read in the given encoding UTF-8 from its first
// byte on, so that each byte of '<' is one. (Without a given encoding the
// parser reports some failures to decode the declaration differently when
// it reads in one pass.)
bool readAsUtf8(const char* document, std::int32_t length, const XmlDocumentStart& start,
                const std::string& encoding) {
  if (start.unitBytes != 1 || (start.byteOrderMarkLength != 0 && start.byteOrderMarkLength != 3)) return false;
  if (static_cast<std::size_t>(length) <= start.byteOrderMarkLength || document[start.byteOrderMarkLength] != '<') {
    return false;
  }
  return namesUtf8(encoding);
}

// The set over the collected rows with a transcoder for the document's
// encoding: for UTF-8 the context's own.
XmlResultSet buildResult(std::vector<XmlResultRow> rows, const std::string& encoding, bool declared,
                         const XmlParserContext& context) {
  XmlTranscoderHandle transcoder =
      namesUtf8(encoding) ? context.getTranscoder() : XmlTranscoderHandle(createTranscoder(encoding.c_str(), 128));
  const bool made = static_cast<bool>(transcoder);
  XmlResultSet result(std::move(rows), std::move(transcoder), declared);
  if (!made) result.setError(1, "Konnte Transcoder fuer \"" + encoding + "\" nicht initialisieren");
  return result;
}

}  // namespace

XmlResultSet XmlResultSet::parse(const char* document, std::int32_t length, const XmlQuery* query,
                                 const XmlQueryPlan* plan,
                                 TransformationFunctionMap& transformations, std::string* output,
                                 const std::string& stopPath, XmlParserContextHolder* holder,
                                 const std::string& encoding, const XmlSubtrees* subtrees) {
  if (document == nullptr || length < 0) {
    document = "";
    length = 0;
  }
  // The encoding a document names is known before it is decoded, so that a
  // document in another encoding is refused as such whatever bytes it holds.
  const XmlDocumentStart start = readDocumentStart(document, static_cast<std::size_t>(length));
  const bool continuing = holder != nullptr && holder->get() != nullptr && holder->get()->getReader() != nullptr;
  if (!continuing && !encoding.empty() && start.encoding) {
    try {
      requireEncoding(*start.encoding, encoding);
    } catch (const WrongEncodingException& e) {
      XmlResultSet refused;
      refused.setError(1, e.what());
      return refused;
    }
  }
  const auto offsetBase = static_cast<std::int32_t>(uncountedByteOrderMark(start, encoding));
  std::optional<XmlParserContext> ownContext;
  XmlParserContext* context = holder != nullptr ? holder->get() : nullptr;
  if (context == nullptr) {
    try {
      context = &ownContext.emplace();
    } catch (const std::runtime_error& e) {
      XmlResultSet failed;
      failed.setError(1, e.what());
      return failed;
    }
  }
  ReadOutcome outcome(*context);
  try {
    if (!continuing) context->leaseReader();
    SAX2XMLReader& reader = *context->getReader();
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(document), static_cast<XMLSize_t>(length), u"XML Document",
                             false);
    // The parser reads the caller's bytes in place.
    source.setCopyBufToStream(false);
    // The source copies the name; the usual one needs no transcoding.
    if (encoding == "UTF-8") {
      source.setEncoding(u"UTF-8");
    } else if (!encoding.empty()) {
      source.setEncoding(transcodeFromUtf8(encoding, *context->getTranscoder()).get());
    }
    if (output != nullptr) output->reserve(static_cast<std::size_t>(length));

    std::optional<XmlQueryPlan> ownPlan;
    if (plan == nullptr) plan = &ownPlan.emplace(*query);
    XmlReaderHandler handler(document, length, offsetBase, *plan, stopPath, *context, transformations, output,
                             subtrees);
    XmlEncodingHandler encodingHandler(encoding, context->getTranscoder());
    HandlerInstallation installation(reader, handler);
    VersionReport versionReport(*context->getTranscoder(), subtrees != nullptr ? subtrees->handler : nullptr);
    const std::string& name = context->getEncoding();
    // A fresh read that cannot stop early goes in one pass when the handler
    // can find the tags' starts itself; else token by token.
    const bool onePass = holder == nullptr && stopPath.empty() && output == nullptr && !plan->stopsWhenAllRead() &&
                         readAsUtf8(document, length, start, encoding);
    try {
      bool more = context->getMore();
      if (onePass) {
        XMLDocumentHandler* version = subtrees != nullptr ? &versionReport : nullptr;
        const DeclarationHandlers declaration(reader, encodingHandler, version);
        handler.readInOnePass(reader, &encodingHandler, version);
        reader.parse(source);
        context->setEncoding(encodingHandler.getEncoding());
        more = false;
      } else if (!continuing) {
        context->setScanStarted();
        {
          // The first step reads the prolog, the XML declaration with it.
          const DeclarationHandlers declaration(reader, encodingHandler, subtrees != nullptr ? &versionReport : nullptr);
          more = reader.parseFirst(source, context->getScanToken());
        }
        context->setEncoding(encodingHandler.getEncoding());
      }
      if (!onePass) handler.setPreviousOffset(context->getOffset());
      while (more && !handler.isStopped()) {
        if (handler.needsTokenOffsets()) {
          const std::int32_t offset = handler.documentOffset();
          context->setOffset(offset);
          handler.setPreviousOffset(offset);
        }
        more = reader.parseNext(context->getScanToken());
      }
      // The parser ends without a word at a NUL byte or an undecodable byte
      // after the root element; what it did not read is not well-formed.
      if (!more && !handler.isStopped()) {
        const std::int32_t end = handler.getEndOffset();
        if (end >= 0 && end < length) {
          const auto [line, column] = lineAndColumn(document, end);
          throw RefusedXmlInput{XmlReaderHandler::TRAILING_BYTES_REFUSED, line, column};
        }
      }
      handler.finishOutput();
      context->setMore(more);
      outcome.succeeded();
      return buildResult(handler.takeRows(), name, encodingHandler.isEncodingDeclared(), *context);
    } catch (const OutOfMemoryException&) {
      context->discardLeasedReader();
      throw std::bad_alloc();
    } catch (const SAXParseException& e) {
      context->setMore(false);
      XmlResultSet result = buildResult(handler.takeRows(), name, encodingHandler.isEncodingDeclared(), *context);
      const std::string message = transcodeToUtf8(e.getMessage(), *context->getTranscoder());
      // The parse may have ended before the context learnt the encoding.
      const std::string& decoding = name.empty() ? encodingHandler.getEncoding() : name;
      const auto [line, column] = truePlace(document, length, decoding, message, *context->getTranscoder(),
                                            {e.getLineNumber(), e.getColumnNumber()});
      result.setError(3, fatalErrorMessage(line, column, message));
      return result;
    } catch (const RefusedXmlInput& e) {
      context->setMore(false);
      XmlResultSet result = buildResult(handler.takeRows(), name, encodingHandler.isEncodingDeclared(), *context);
      result.setError(3, fatalErrorMessage(e.line, e.column, e.message));
      return result;
    } catch (const WrongEncodingException& e) {
      context->setMore(false);
      XmlResultSet result;
      result.setError(1, e.what());
      return result;
    }
  } catch (const OutOfMemoryException&) {
    context->discardLeasedReader();
    throw std::bad_alloc();
  } catch (const XMLException& e) {
    context->setMore(false);
    XmlResultSet result;
    result.setError(2, "Fehler beim Einlesen der XML-Daten. Code: " + olva::util::toString(static_cast<int>(e.getCode())) +
                           " Nachricht: \"" + transcodeToUtf8(e.getMessage(), *context->getTranscoder()) + "\"");
    return result;
  }
}

}  // namespace olva::util::xml
