/*
 * Implements the measured paths so that costly set-up sits in the constructors and run holds only
 * the work to be repeated. Each object keeps its own copy of the input, and the parses read
 * straight from it or hand it on, so it must stay unchanged while a run is going on. Data,
 * findings, requests and parsed documents are created per run, whereas validator, plug-in service
 * and compiled schema are reused. Failed set-up is reported by exceptions; the outcome of a run
 * comes back as a number where the path has one.
 */
#include "bench/suite/SuiteCases.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "comp/olvakrv2/data/KRVRabeDaten.h"
#include "generated/KRValidator_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "host/api/PluginLoader.h"
#include "host/api/ResultCollector.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/xml/KXMLParserLease.h"
#include "runtime/xml/MemBufSequenceInputSource.h"
#include "util/xml/XmlSafeReader.h"

namespace krv_bench {

namespace xc = XERCES_CPP_NAMESPACE;
using namespace dravelrules_51_0;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Only a failed open throws; an empty file gives an empty string.
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string sourcePath(const std::string& relative) { return std::string(KRV_SOURCE_DIR) + "/" + relative; }

namespace {
// Installs an empty handler for every callback the product's read installs.
void installHandler(xc::SAX2XMLReader& reader, xc::DefaultHandler& handler) {
  reader.setContentHandler(&handler);
  reader.setErrorHandler(&handler);
  reader.setEntityResolver(&handler);
  reader.setLexicalHandler(&handler);
}
}  // namespace

BarePayloadParse::BarePayloadParse(std::string payload)
    : payload_(std::move(payload)), handler_(std::make_unique<xc::DefaultHandler>()) {}

// Defined here because the header only forward-declares DefaultHandler, and unique_ptr needs the
// complete type to delete it.
BarePayloadParse::~BarePayloadParse() = default;

void BarePayloadParse::run() {
  KXMLParserLease lease;
  xc::SAX2XMLReader& reader = lease.get();
  installHandler(reader, *handler_);
  MemBufSequenceInputSource source(u"");
  source.append(reinterpret_cast<const XMLByte*>(payload_.data()), payload_.size());
  reader.parse(source);
  // Reached only if parse returned normally. When it throws, the lease is destroyed without having
  // been told of a success.
  lease.readSucceeded();
}

BareTransferParse::BareTransferParse(std::string transfer)
    : transfer_(std::move(transfer)), handler_(std::make_unique<xc::DefaultHandler>()) {}

BareTransferParse::~BareTransferParse() = default;

void BareTransferParse::run() {
  olva::util::xml::SafeReaderLease<true> lease;
  xc::SAX2XMLReader& reader = lease.get();
  installHandler(reader, *handler_);
  xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(transfer_.data()), transfer_.size(), "XML Document",
                               false);
  // Makes the parser read transfer_ in place instead of copying it into the stream first, so the
  // copy does not count towards the measured cost.
  source.setCopyBufToStream(false);
  reader.parse(source);
  lease.readSucceeded();
}

struct ValidatorPath::State {
  // Borrowed from the form's meta data instance, not owned; the other members belong to this path
  // and are used again by every run.
  const IXMLReader* reader = nullptr;
  olva_q71_2022::KRValidator_olva_q71_2022 validator;
  ValidierungsModus modus;
  LoggerImpl logger;
};

ValidatorPath::ValidatorPath(std::string payload) : payload_(std::move(payload)), state_(std::make_unique<State>()) {
  // The any_cast demands exactly this pointer type, const included, and throws bad_any_cast for
  // anything else.
  state_->reader =
      boost::any_cast<const IXMLReader*>(olva_q71_2022::Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLReader));
  state_->modus.regelart = 3;
  // Midnight on 1 March 2023. With the time fixed, rules that depend on it give the same findings
  // whatever day the measurement is made.
  state_->modus.referenzZeit = boost::posix_time::ptime(boost::gregorian::date(2023, 3, 1));
}

ValidatorPath::~ValidatorPath() = default;

// Reads the payload into fresh data, then checks that data into a fresh result. Read errors are
// collected in fehler and are not part of the returned count, which covers only the entries of
// ergebnis.
int ValidatorPath::run() {
  olva::krv2::KrvSteuerungsInformation steuerung;
  DatenImpl daten;
  std::vector<XMLReadError> fehler;
  state_->reader->read(payload_, XMLReadTargets{&steuerung, &daten, nullptr, nullptr, nullptr}, nullptr, fehler);
  ErgebnisFacade ergebnis;
  state_->validator.checkAll(&daten, {}, &ergebnis, &state_->modus, &state_->logger);
  return static_cast<int>(ergebnis.getEintraege().size());
}

struct Pipeline::State {
  explicit State(const std::string& pluginPath) : plugin(pluginPath) {}
  // Declared before service so that it is destroyed after it. This also covers a constructor that
  // throws, where ~Pipeline does not run.
  olva::subhost::LoadedPlugin plugin;
  std::unique_ptr<olva::plugin2::iface::IDravelDataProcessingService> service;
};

Pipeline::Pipeline(const std::string& pluginPath, std::string transfer) : transfer_(std::move(transfer)) {
  using namespace olva;
  subhost::SubstituteHost::instance().log().setFile("/dev/null");
  state_ = std::make_unique<State>(pluginPath);
  // The registry lives only in this constructor, and registration points into it, so the service
  // has to be created before the constructor returns. Once construction succeeds, service is not
  // null.
  subhost::PluginRegistry registry;
  if (!state_->plugin.initialize(registry)) throw std::runtime_error("the plug-in did not initialise");
  const subhost::Registration* registration = registry.find(plugin2::iface::kServiceDataProcessing);
  if (registration == nullptr) throw std::runtime_error("the plug-in has no data-processing service");
  state_->service =
      state_->plugin.createService<plugin2::iface::IDravelDataProcessingService>(registration->getterName);
  if (!state_->service) throw std::runtime_error("the data-processing service was not created");
}

Pipeline::~Pipeline() {
  if (state_) state_->service.reset();  // before the plug-in is released
}

namespace {
// These two codes mean that the check was completed and found something, so run goes on to write
// after them.
constexpr int kErrorsFound = 610001002;
constexpr int kHintsFound = 610001003;
}  // namespace

int Pipeline::run() {
  using namespace olva::subhost;
  TransferData request(transfer_, RequestOptions{});
  ResultCollector results;
  const int processed = readAndProcess(request, results);
  if (processed != 0 && processed != kErrorsFound && processed != kHintsFound) return processed;
  const int written = state_->service->write(&request, 0, 0);
  // A nonzero write code replaces the one from process. If process gives 610001003 and write gives
  // 0, the answer is 610001003; if write gives 5, the answer is 5.
  return written != 0 ? written : processed;
}

int Pipeline::check() {
  olva::subhost::TransferData request(transfer_, olva::subhost::RequestOptions{});
  olva::subhost::ResultCollector results;
  return readAndProcess(request, results);
}

// A failed read returns its code at once and process is not called. The caller owns request
// because run passes the same object on to write.
int Pipeline::readAndProcess(olva::subhost::TransferData& request, olva::subhost::ResultCollector& results) {
  const int read = state_->service->read(&request, 0);
  if (read != 0) return read;
  return state_->service->process(&request, &olva::subhost::SubstituteHost::instance().definitionen(), &results);
}

struct LibxmlSchemaValidation::State {
  xmlSchemaParserCtxtPtr parserContext = nullptr;
  xmlSchemaPtr schema = nullptr;
  xmlSchemaValidCtxtPtr validContext = nullptr;
};

namespace {
void stillerFehler(void*, const char*, ...) {}
}  // namespace

LibxmlSchemaValidation::LibxmlSchemaValidation(const std::string& schemaPath, std::string payload)
    : payload_(std::move(payload)), state_(std::make_unique<State>()) {
  xmlInitParser();
  // Replaces libxml2's default handler, which prints to stderr, so that messages about an invalid
  // payload cost no output during the runs.
  xmlSetGenericErrorFunc(nullptr, stillerFehler);
  state_->parserContext = xmlSchemaNewParserCtxt(schemaPath.c_str());
  if (state_->parserContext != nullptr) state_->schema = xmlSchemaParse(state_->parserContext);
  if (state_->schema == nullptr) throw std::runtime_error("cannot compile the schema " + schemaPath);
  // The validation context is bound to the compiled schema and reused, so a run does not pay for
  // compiling it.
  state_->validContext = xmlSchemaNewValidCtxt(state_->schema);
}

LibxmlSchemaValidation::~LibxmlSchemaValidation() {
  // Freed in reverse order of creation, because the validation context refers to the schema.
  xmlSchemaFreeValidCtxt(state_->validContext);
  xmlSchemaFree(state_->schema);
  xmlSchemaFreeParserCtxt(state_->parserContext);
}

int LibxmlSchemaValidation::run() {
  // The payload is parsed into a new tree in each run, so parsing is part of the measured cost.
  // XML_PARSE_NONET forbids network access while loading.
  xmlDocPtr document = xmlReadMemory(payload_.data(), static_cast<int>(payload_.size()), "payload.xml", nullptr,
                                     XML_PARSE_NONET);
  if (document == nullptr) return -1;
  // 0 means valid and a positive number is a validation error code. -1 stands for an internal
  // libxml2 error, the same value as for a payload that could not be parsed.
  const int result = xmlSchemaValidateDoc(state_->validContext, document);
  xmlFreeDoc(document);
  return result;
}

}  // namespace krv_bench
