/*
 * Looks up the parameters of conditions and runs a fixation, which computes print variables before
 * the layout. runFixation takes a fixation object through fixiere, the copying of its results and
 * nachFixierung. Within fixiere a derived class can call exportDataField, which reaches the print
 * data through the data-set service registered in the FormatState. Without that service or the
 * field, the export map stays as it was.
 */
#include "host/print/Components.h"

namespace olva::print2 {

bool FormatConditionalAssignmentPredicate::getParameter(const std::string& name, std::string& value) const {
  const auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  // Written on a hit only, so a caller can preset value with a default.
  value = it->second;
  return true;
}

void FormatFixationExternalClass::nachFixierung(FormatState&) {}

bool FormatFixationExternalClass::exportDataField(FormatState& state, const std::string& feldId,
                                                  SimplyTypedMap& exportMap, const std::string& variable,
                                                  bool withPrefix, const std::string& prefix) {
  const auto service = getDataSetService(state);
  if (!service) return false;
  const auto field = service->getDataField(feldId);
  if (!field) return false;
  exportMap.setStringVariable(variable, withPrefix ? prefix + field->getValue() : field->getValue());
  return true;
}

BaseIntrusivePtr<DataSetServiceOlvaDataImpl> FormatFixationExternalClass::getDataSetService(FormatState& state) const {
  return findDataSetService(state);
}

BaseIntrusivePtr<FormatStateVariables> FormatFixationExternalClass::getVariables(FormatState& state, int scope) const {
  return state.getVariables(scope);
}

BaseIntrusivePtr<DataSetServiceOlvaDataImpl> findDataSetService(const FormatState& state) {
  const auto service = state.getService(DataSetServiceOlvaDataImpl::getDataSetServiceName());
  // An object of another class registered under this name gives null, just like a missing service.
  return BaseIntrusivePtr<DataSetServiceOlvaDataImpl>(dynamic_cast<DataSetServiceOlvaDataImpl*>(service.get()));
}

void runFixation(FormatFixationExternalClass& fixation, FormatState& state, const std::vector<std::string>& exportNames,
                 const SimplyTypedMap& parameters) {
  SimplyTypedMap exportMap;
  fixation.fixiere(state, exportNames, parameters, exportMap);
  // Without a global store the exports are dropped, but nachFixierung still runs.
  if (const auto global = state.getVariables(FormatState::kScopeGlobal)) {
    for (const auto& [name, value] : exportMap.getOwnVariables()) global->setVariable(name, value);
  }
  fixation.nachFixierung(state);
}

}  // namespace olva::print2
