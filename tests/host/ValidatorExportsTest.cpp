// The host's names of the validator exports are those the plug-in exports
// for the declarations, and the functions work through the declared types.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "host/api/PluginLoader.h"
#include "host/cli/ValidatorExports.h"

namespace {

using namespace olva::subhost;

// __cxa_demangle allocates its result with malloc, so free has to release it. A name that cannot
// be decoded gives an empty string, which then fails the comparison.
std::string demangled(const char* symbol) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                          &std::free);
  return status == 0 ? std::string(text.get()) : std::string();
}

TEST(ValidatorExports, TheTypesAreThoseOfTheDeclarations) {
  // These three are checked when the test is compiled; a changed declaration breaks the build, not
  // the run.
  static_assert(std::is_same_v<ErzeugeKRValidator, const Validator* (*)()>);
  static_assert(std::is_same_v<ReleaseKRValidator, void (*)(const Validator*)>);
  static_assert(std::is_base_of_v<dravelrules_51_0::IKRValidator, Validator>);
  // The decorated names say the namespace, the name and the parameters of the declarations.
  EXPECT_EQ(demangled(kErzeugeKRValidatorSymbol),
            std::string(kValidatorNamespace) + "::ErzeugeKRValidator_" + kValidatorNamespace + "()");
  // The demangler writes const after the type it belongs to, hence " const*" at the end.
  EXPECT_EQ(demangled(kReleaseKRValidatorSymbol), std::string(kValidatorNamespace) + "::ReleaseKRValidator_" +
                                                       kValidatorNamespace + "(" + kValidatorNamespace +
                                                       "::KRValidator_" + kValidatorNamespace + " const*)");
}

TEST(ValidatorExports, ThePluginExportsBothAndTheyWorkThroughTheirTypes) {
  const LoadedPlugin plugin(KRV_PLUGIN);
  // The cast checks nothing: the symbol's real signature must match the type, which the test above
  // compares by its demangled name.
  const auto create = reinterpret_cast<ErzeugeKRValidator>(plugin.findSymbol(kErzeugeKRValidatorSymbol));
  const auto release = reinterpret_cast<ReleaseKRValidator>(plugin.findSymbol(kReleaseKRValidatorSymbol));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(release, nullptr);
  const Validator* validator = create();
  ASSERT_NE(validator, nullptr);
  const dravelrules_51_0::IKRValidator* interface = validator;
  // The call goes through the base class, as a caller that knows only the interface would make it.
  // any_cast throws if the property holds another type than std::string, so the type is tested
  // too.
  EXPECT_EQ(boost::any_cast<std::string>(interface->getProperty("Anwendung")), "Olva");
  // The object came from the plug-in and goes back through its release function instead of being
  // deleted here.
  release(validator);
  // Releasing null must be accepted without a crash.
  release(nullptr);
}

}  // namespace
