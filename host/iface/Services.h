/*
 * Defines the contract between host and plug-in. The host calls the initialise entry with a
 * registry, where the plug-in leaves its versions and, for each service, a kind and the name of an
 * exported getter. The host later calls that getter with a handle and works with the service
 * through the abstract class matching the kind. Virtual calls go by position, so reordering or
 * inserting methods breaks plug-ins that are already built.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/iface/Export.h"
#include "host/iface/HostObjects.h"
#include "host/iface/PrintData.h"
#include "host/iface/ResultCollector.h"
#include "host/iface/StNrDefinitionen.h"
#include "host/iface/TransferData.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

// The values cross the library boundary as plain int, so existing numbers must stay as they are.
// The gaps mean that a kind cannot serve as an array index.
enum ServiceKind : int {
  kServiceSelectList = 1,
  kServiceDataProcessing = 2,
  kServiceProcessingInfo = 4,
  kServiceSchemaResolver = 7,
};

using InformationMap = std::map<std::string, std::string>;

// What a plug-in tells the host about itself from its entry function.
class IPluginRegistry {
 public:
  virtual ~IPluginRegistry() = default;
  virtual void setVersions(const std::string& productVersion, const std::string& fileVersion,
                           const std::string& interfaceVersion) = 0;
  // kind is an int, not a ServiceKind, so a plug-in can register a number the host does not know;
  // readers need a default case. The getter must return the interface that belongs to the kind.
  virtual void registerService(int kind, const std::string& getterName, const std::string& pluginName,
                               const InformationMap& information) = 0;
};

// The services the plug-in implements. All operations answer a result code
// where they have one (0 success).
class IDravelDataProcessingService {
 public:
  virtual ~IDravelDataProcessingService() = default;
  virtual int read(ITransferData* transfer, int reserved) = 0;
  virtual int readAgain(ITransferData* transfer, int reserved) = 0;
  virtual int write(ITransferData* transfer, int reserved1, int reserved2) = 0;
  // Findings go into the collector, while the return value is the result code of the operation
  // itself.
  virtual int process(ITransferData* transfer, const IHostStNrDefinitionen* definitionen,
                      IResultCollector* collector) = 0;
  virtual int print(ITransferData* transfer, const IHostStNrDefinitionen* definitionen, IPrintEngine* engine) = 0;
  virtual const IHostHandle* getHost() const = 0;
  virtual IHostHandle* getHost() = 0;
};

class IProcessingInfoService {
 public:
  virtual ~IProcessingInfoService() = default;
  // The bool tells whether the value was delivered, so test it before using the output parameter.
  virtual bool getValue(const std::string& key, std::string& value) const = 0;
  virtual void setValue(const std::string& key, const std::string& value) = 0;
  virtual const IHostHandle* getHost() const = 0;
  virtual IHostHandle* getHost() = 0;
};

class ISchemaResolverService {
 public:
  virtual ~ISchemaResolverService() = default;
  virtual bool getMainSchemaName(std::string& name) const = 0;
  virtual bool getSecondSchemaName(std::string& name) const = 0;
  // The schema as a zlib stream with its compressed and inflated sizes.
  virtual bool resolve(const std::string& name, const unsigned char*& data, std::uint32_t& uncompressedSize,
                       std::uint32_t& compressedSize) const = 0;
  virtual std::string getVersionLabel() const = 0;
  virtual std::string getDefaultText() const = 0;
  virtual const IHostHandle* getHost() const = 0;
  virtual IHostHandle* getHost() = 0;
};

class ISelectListService {
 public:
  virtual ~ISelectListService() = default;
  // An empty field name asks for all fields.
  virtual int getSelectList(const std::string& field, std::string& document) = 0;
  virtual const IHostHandle* getHost() const = 0;
  virtual IHostHandle* getHost() = 0;
};

// Exported entry functions of a plug-in and the form of its service getters.
inline constexpr const char* kInitializeEntryName = "olva_plugin2_initialize";
inline constexpr const char* kGetTypesEntryName = "olva_plugin_get_types";
using InitializeEntry = bool (*)(IPluginRegistry* registry);
using GetTypesEntry = void (*)(std::vector<int>* kinds);
// Service has to be chosen to match the registered kind; the getter's name carries no type that
// could be checked.
template <class Service>
using ServiceGetter = Service* (*)(IHostHandle* host);

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop
