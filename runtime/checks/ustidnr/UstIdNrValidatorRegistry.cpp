/*
 * Builds one table of validators by country code and hands out pointers and references into it.
 * The constructor fills the map first and then creates a second German validator, which stays
 * outside the map and is reached through its own getter. Ownership remains with the registry
 * throughout, so callers must not delete what they receive.
 */
#include "runtime/checks/ustidnr/UstIdNrValidatorRegistry.h"

#include "runtime/checks/ustidnr/LaenderValidatoren.h"

namespace dravelrules_51_0 {

// The local static is constructed once, on the first call, even when several threads arrive
// together.
const UstIdNrValidatorRegistry& UstIdNrValidatorRegistry::getInstance() {
  static const UstIdNrValidatorRegistry registry;
  return registry;
}

UstIdNrValidatorRegistry::UstIdNrValidatorRegistry() {
  registerCountryValidators();
  deutschlandMitFuehrenderNull_ = std::make_unique<DeutschlandValidator>(true);
}

// Defined here because the header merely forward-declares DeutschlandValidator, and destroying its
// unique_ptr needs the complete type.
UstIdNrValidatorRegistry::~UstIdNrValidatorRegistry() {
  validatoren_.clear();
  deutschlandMitFuehrenderNull_.reset();
}

void UstIdNrValidatorRegistry::registerCountryValidators() {
  auto add = [this](const char* code, std::unique_ptr<IUstIdNrValidator> validator) {
    // emplace keeps the existing entry, so a code added twice would silently leave the first
    // validator in force.
    validatoren_.emplace(code, std::move(validator));
  };
  add("AT", std::make_unique<AustriaValidator>());
  add("BE", std::make_unique<BelgienValidator>());
  add("GB", std::make_unique<BritannienValidator>("GB"));
  add("BG", std::make_unique<BulgarienValidator>());
  add("DK", std::make_unique<DaenemarkValidator>());
  add("DE", std::make_unique<DeutschlandValidator>(false));
  add("EE", std::make_unique<EstlandValidator>());
  add("FI", std::make_unique<FinnlandValidator>());
  add("FR", std::make_unique<FrankreichValidator>());
  // Greece is found under EL; a lookup with GR returns null.
  add("EL", std::make_unique<GriechenlandValidator>());
  add("IE", std::make_unique<IrlandValidator>());
  add("IT", std::make_unique<ItalienValidator>());
  add("HR", std::make_unique<KroatienValidator>());
  add("LV", std::make_unique<LettlandValidator>());
  add("LT", std::make_unique<LitauenValidator>());
  add("LU", std::make_unique<LuxemburgValidator>());
  add("MT", std::make_unique<MaltaValidator>());
  add("NL", std::make_unique<NiederlandeValidator>());
  // Same class as for GB, but a separate object constructed with its own prefix.
  add("XI", std::make_unique<BritannienValidator>("XI"));
  add("PL", std::make_unique<PolenValidator>());
  add("PT", std::make_unique<PortugalValidator>());
  add("RO", std::make_unique<RumaenienValidator>());
  add("SE", std::make_unique<SchwedenValidator>());
  add("SK", std::make_unique<SlowakeiValidator>());
  add("SI", std::make_unique<SlowenienValidator>());
  add("ES", std::make_unique<SpanienValidator>());
  add("CZ", std::make_unique<TschechienValidator>());
  add("HU", std::make_unique<UngarnValidator>());
  add("CY", std::make_unique<ZypernValidator>());
}

const IUstIdNrValidator* UstIdNrValidatorRegistry::getValidator(const std::string& laendercode) const {
  const auto it = validatoren_.find(laendercode);
  return it == validatoren_.end() ? nullptr : it->second.get();
}

const IUstIdNrValidator& UstIdNrValidatorRegistry::getDeutschlandValidator() const {
  return *deutschlandMitFuehrenderNull_;
}

}  // namespace dravelrules_51_0
