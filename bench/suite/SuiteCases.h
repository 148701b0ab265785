#pragma once
// The measured paths of the speed and memory goals, shared by the benchmark
// binary and the measuring driver: each is set up once and then run again
// and again on the same input.

#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DefaultHandler;
XERCES_CPP_NAMESPACE_END

namespace olva::subhost {
class ResultCollector;
class TransferData;
}  // namespace olva::subhost

namespace krv_bench {

std::string readFile(const std::string& path);
// A path below the project's root.
std::string sourcePath(const std::string& relative);

inline const char* const kSamplePayload = "examples/USt2A_2022_vollstaendig.xml";
inline const char* const kSampleTransfer = "examples/Transfer_USt2A_2022_vollstaendig.xml";
inline const char* const kPayloadSchema = "data/schemas/Q71-2022.xsd";

// Bare Xerces-C++ SAX2 parses with an empty handler, each with every
// advantage the product's own read has: the reader the product keeps per
// thread (the same configuration and features, made once, its memory in the
// same pooled parser memory) and the same input source over the caller's
// bytes. A ratio to them shows only what the product adds to the parse.

// As the kXML reader parses a payload.
class BarePayloadParse {
 public:
  explicit BarePayloadParse(std::string payload);
  ~BarePayloadParse();
  void run();

 private:
  std::string payload_;
  std::unique_ptr<XERCES_CPP_NAMESPACE::DefaultHandler> handler_;
};

// As the query reader parses a transfer document (source offsets and
// namespace prefixes on).
class BareTransferParse {
 public:
  explicit BareTransferParse(std::string transfer);
  ~BareTransferParse();
  void run();

 private:
  std::string transfer_;
  std::unique_ptr<XERCES_CPP_NAMESPACE::DefaultHandler> handler_;
};

// The validator path of one payload: kXML read, formal check and every rule
// of rule kind 3 (errors and hints), with a pinned reference time.
class ValidatorPath {
 public:
  explicit ValidatorPath(std::string payload);
  ~ValidatorPath();
  // The number of findings.
  int run();

 private:
  struct State;
  std::string payload_;
  std::unique_ptr<State> state_;
};

// Read, process and write of one transfer document through the
// data-processing service of the plug-in, loaded as the host loads it.
class Pipeline {
 public:
  Pipeline(const std::string& pluginPath, std::string transfer);
  ~Pipeline();
  // The first result code that is not success (process: also "errors" or
  // "hints found"); 0 when all three succeeded.
  int run();
  // Only read and process, as run answers them.
  int check();

 private:
  struct State;
  int readAndProcess(olva::subhost::TransferData& request, olva::subhost::ResultCollector& results);
  std::string transfer_;
  std::unique_ptr<State> state_;
};

// libxml2 parse of the payload and its validation against a schema that is
// compiled once: what `xmllint --noout --schema` does per document.
class LibxmlSchemaValidation {
 public:
  LibxmlSchemaValidation(const std::string& schemaPath, std::string payload);
  ~LibxmlSchemaValidation();
  // 0 when the payload is valid.
  int run();

 private:
  struct State;
  std::string payload_;
  std::unique_ptr<State> state_;
};

}  // namespace krv_bench
