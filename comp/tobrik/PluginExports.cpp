// The exported functions of the plug-in libtobrik_2022.so, which the host
// calls by name. No exception leaves them: a failure is logged and answered
// with false, null, or an unchanged list.
#include <memory>
#include <vector>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/services/ProcessingInfoService.h"
#include "comp/olvakrv2/services/SelectListService.h"
#include "comp/olvakrv2/ustq71/DataProcessingService.h"
#include "comp/olvakrv2/ustq71/PluginRegistration.h"
#include "comp/olvakrv2/ustq71/UStQ71Schemas.h"
#include "comp/olvakrv2/ustq71/ValidatorInstance.h"
#include "embedded/druckvorlage_2022_q71.h"
#include "generated/KRValidator_olva_q71_2022.h"
#include "host/iface/Services.h"

// C linkage keeps the plain function name, which a lookup by name needs, and the default
// visibility exports it even if the library is built with hidden symbols.
#define KRV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace iface = olva::plugin2::iface;
using namespace olva::ustq71;

// The validator's own exports belong to the plug-in's interface too.
[[gnu::used]] const void* const kValidatorExports[] = {
    reinterpret_cast<const void*>(&olva_q71_2022::ErzeugeKRValidator_olva_q71_2022),
    reinterpret_cast<const void*>(&olva_q71_2022::ReleaseKRValidator_olva_q71_2022),
};

// Runs the operation and returns its result, or the given failure value after either handler. The
// second handler catches what is not a std::exception and therefore has no text to log.
template <class Result, class Operation>
Result guarded(const char* name, Result failure, const Operation& operation) {
  try {
    return operation();
  } catch (const std::exception& e) {
    olva::krv2::LogLine(olva::krv2::kLogError) << "Unerwarteter Fehler in " << name << ": " << e.what();
  } catch (...) {
    olva::krv2::LogLine(olva::krv2::kLogError) << "Unerwarteter Fehler in " << name;
  }
  return failure;
}

// The service takes the host handle over once it is built; when building
// fails the handle is destroyed here.
template <class Service, class Make>
Service* makeService(const char* name, iface::IHostHandle* host, const Make& make) {
  std::unique_ptr<iface::IHostHandle> handle(host);
  // The operation gets the owning pointer by reference and decides itself when to release it.
  // Whatever is thrown before that leaves the handle owned here, and it is destroyed on return.
  return guarded<Service*>(name, nullptr, [&]() -> Service* { return make(handle); });
}

}  // namespace

KRV_PLUGIN_EXPORT bool olva_plugin2_initialize(iface::IPluginRegistry* registry) {
  // A null registry answers false before the validator is asked for, so none is created in that
  // case.
  return guarded("olva_plugin2_initialize", false,
                 [&] { return registry != nullptr && registerPlugin(*registry, getValidatorInstance()); });
}

KRV_PLUGIN_EXPORT void olva_plugin_get_types(std::vector<int>* kinds) {
  // The zeros only give guarded a value to return, and the result is dropped. The kind is
  // appended, so entries already in the list stay.
  guarded("olva_plugin_get_types", 0, [&] {
    if (kinds != nullptr) kinds->push_back(iface::kServiceDataProcessing);
    return 0;
  });
}

KRV_PLUGIN_EXPORT iface::IDravelDataProcessingService* olva_plugin_get_dataprocessing_service_ust_q71(
    iface::IHostHandle* host) {
  return makeService<iface::IDravelDataProcessingService>(kDataProcessingGetter, host, [](auto& handle) {
    // Fetched before the handle is released: if the validator cannot be made, the handle is still
    // owned by makeService. The service keeps a pointer to this shared validator and does not own
    // it.
    dravelrules_51_0::IKRValidator& validator = getValidatorInstance();
    return new UStQ71DataProcessingService(
        &validator, krv_embedded::druckvorlage_2022_q71,
        static_cast<std::int32_t>(krv_embedded::druckvorlage_2022_q71_size),
        static_cast<std::int32_t>(krv_embedded::druckvorlage_2022_q71_raw_size), olva::krv2::PROCESSING_INFO_LIST,
        handle.release());
  });
}

KRV_PLUGIN_EXPORT iface::IProcessingInfoService* olva_plugin_get_processinginformation_service_ust_q71(
    iface::IHostHandle* host) {
  return makeService<iface::IProcessingInfoService>(kProcessingInfoGetter, host, [](auto& handle) {
    // From here the service has the handle. It stays in a unique_ptr until all values are set, so
    // a failure in between destroys the service.
    auto service = std::make_unique<olva::krv2::ProcessingInfoService>(handle.release());
    for (const auto& [key, value] : olva::krv2::PROCESSING_INFO_LIST) service->setValue(key, value);
    return service.release();
  });
}

KRV_PLUGIN_EXPORT iface::ISchemaResolverService* olva_plugin_get_schema_resolver_service_ust_q71(
    iface::IHostHandle* host) {
  // The inner release passes the handle to the resolver, the outer one passes the finished
  // resolver to the host.
  return makeService<iface::ISchemaResolverService>(kSchemaResolverGetter, host,
                                                    [](auto& handle) { return createSchemaResolver(handle.release()).release(); });
}

KRV_PLUGIN_EXPORT iface::ISelectListService* olva_plugin_get_selectlistservice_ust_q71(iface::IHostHandle* host) {
  return makeService<iface::ISelectListService>(kSelectListGetter, host, [](auto& handle) {
    // The meta data are those of the shared validator, which is kept until the process ends or the
    // library is unloaded, so the service can read them without a copy.
    const dravelrules_51_0::IMetaDatenartVZApp& meta = *getValidatorInstance().getMetaDatenartVZApp();
    return new olva::krv2::SelectListService(meta, handle.release());
  });
}
