// XmlResultSet::readAndTransform: the progressive parse of a memory buffer.

#include <memory>
#include <new>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "util/Conversions.h"
#include "util/xml/XmlEncodingHandler.h"
#include "util/xml/XmlReaderHandler.h"
#include "util/xml/XmlResultSet.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

// Entity references a document may expand in total.
constexpr XMLSize_t ENTITY_EXPANSION_LIMIT = 100;

void configure(SAX2XMLReader& reader, XmlParserContext& context) {
  reader.setFeature(XMLUni::fgXercesCalculateSrcOfs, true);
  reader.setFeature(XMLUni::fgXercesSchema, false);
  reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader.setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
  reader.setFeature(XMLUni::fgXercesLoadSchema, false);
  reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  context.getSecurityManager().setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
  reader.setProperty(XMLUni::fgXercesSecurityManager, &context.getSecurityManager());
}

// Detaches the read's handlers from a reader that may outlive the read.
class HandlerInstallation {
 public:
  HandlerInstallation(SAX2XMLReader& reader, XmlReaderHandler& handler, XmlEncodingHandler& encodingHandler)
      : reader_(reader), encodingHandler_(encodingHandler) {
    reader_.setContentHandler(&handler);
    reader_.setErrorHandler(&handler);
    reader_.setLexicalHandler(&handler);
    reader_.setEntityResolver(&handler);
    reader_.installAdvDocHandler(&encodingHandler_);
  }
  ~HandlerInstallation() {
    reader_.removeAdvDocHandler(&encodingHandler_);
    reader_.setContentHandler(nullptr);
    reader_.setErrorHandler(nullptr);
    reader_.setLexicalHandler(nullptr);
    reader_.setEntityResolver(nullptr);
  }
  HandlerInstallation(const HandlerInstallation&) = delete;
  HandlerInstallation& operator=(const HandlerInstallation&) = delete;

 private:
  SAX2XMLReader& reader_;
  XmlEncodingHandler& encodingHandler_;
};

std::string fatalErrorMessage(XMLFileLoc line, XMLFileLoc column, const std::string& message) {
  return "Fehler beim Einlesen der XML-Daten in Zeile " + olva::util::toString(static_cast<unsigned long long>(line)) +
         " Spalte " + olva::util::toString(static_cast<unsigned long long>(column)) + ". Nachricht: \"" + message + "\"";
}

// The set over the collected rows with a transcoder for the document's encoding.
XmlResultSet buildResult(std::vector<XmlResultRow> rows, const std::string& encoding, bool declared) {
  XmlTranscoderHandle transcoder(createTranscoder(encoding.c_str(), 128));
  const bool made = static_cast<bool>(transcoder);
  XmlResultSet result(std::move(rows), std::move(transcoder), declared);
  if (!made) result.setError(1, "Konnte Transcoder fuer \"" + encoding + "\" nicht initialisieren");
  return result;
}

}  // namespace

XmlResultSet XmlResultSet::readAndTransform(const char* document, std::int32_t length, const XmlQuery& query,
                                            TransformationFunctionMap& transformations, std::string* output,
                                            const std::string& stopPath, XmlParserContextHolder* holder,
                                            const std::string& encoding) {
  if (document == nullptr || length < 0) {
    document = "";
    length = 0;
  }
  std::unique_ptr<XmlParserContext> ownContext;
  XmlParserContext* context = holder != nullptr ? holder->get() : nullptr;
  if (context == nullptr) {
    try {
      ownContext = std::make_unique<XmlParserContext>();
    } catch (const std::runtime_error& e) {
      XmlResultSet failed;
      failed.setError(1, e.what());
      return failed;
    }
    context = ownContext.get();
  }
  try {
    const bool continuing = context->getReader() != nullptr;
    if (!continuing) {
      context->setReader(XMLReaderFactory::createXMLReader());
      configure(*context->getReader(), *context);
    }
    SAX2XMLReader& reader = *context->getReader();
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(document), static_cast<XMLSize_t>(length), "XML Document",
                             false);
    if (!encoding.empty()) source.setEncoding(transcodeFromUtf8(encoding, *context->getTranscoder()).get());
    if (output != nullptr) output->reserve(static_cast<std::size_t>(length));

    XmlReaderHandler handler(document, length, query, stopPath, *context, transformations, output);
    XmlEncodingHandler encodingHandler(encoding, context->getTranscoder());
    HandlerInstallation installation(reader, handler, encodingHandler);
    const std::string& name = context->getEncoding();
    try {
      bool more = context->getMore();
      if (!continuing) {
        more = reader.parseFirst(source, context->getScanToken());
        context->setEncoding(encodingHandler.getEncoding());
      }
      handler.setPreviousOffset(context->getOffset());
      while (more && !handler.isStopped()) {
        const auto offset = static_cast<std::int32_t>(reader.getSrcOffset());
        context->setOffset(offset);
        handler.setPreviousOffset(offset);
        more = reader.parseNext(context->getScanToken());
      }
      handler.finishOutput();
      context->setMore(more);
      return buildResult(handler.collectedRows(), name, encodingHandler.isEncodingDeclared());
    } catch (const OutOfMemoryException&) {
      throw std::bad_alloc();
    } catch (const SAXParseException& e) {
      context->setMore(false);
      XmlResultSet result = buildResult(handler.collectedRows(), name, encodingHandler.isEncodingDeclared());
      result.setError(3, fatalErrorMessage(e.getLineNumber(), e.getColumnNumber(),
                                           transcodeToUtf8(e.getMessage(), *context->getTranscoder())));
      return result;
    } catch (const RefusedXmlInput& e) {
      context->setMore(false);
      XmlResultSet result = buildResult(handler.collectedRows(), name, encodingHandler.isEncodingDeclared());
      result.setError(3, fatalErrorMessage(e.line, e.column, e.message));
      return result;
    } catch (const WrongEncodingException& e) {
      context->setMore(false);
      XmlResultSet result;
      result.setError(1, e.what());
      return result;
    }
  } catch (const OutOfMemoryException&) {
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
