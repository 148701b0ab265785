#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/print/DataSet.h"
#include "host/print/FormatState.h"
#include "host/print/PrintBase.h"
#include "host/print/Variables.h"
#include "host/print/XMLConfigObject.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// A "komponente" of the page description: its name, its class and its
// "variable" children.
class XMLConfigComponent : public BaseObject {
 public:
  virtual void setComponentName(const std::string& name) { name_ = name; }
  virtual const std::string& getComponentName() const { return name_; }
  virtual void setClassName(const std::string& name) { className_ = name; }
  virtual const std::string& getClassName() const { return className_; }
  virtual SimplyTypedMap& getComponentVariables() { return variables_; }
  virtual const SimplyTypedMap& getComponentVariables() const { return variables_; }

 private:
  std::string name_;
  std::string className_;
  SimplyTypedMap variables_;
};

// Called at the start and end of each unit the layout walks. The hooks of
// this base do nothing.
class IteratorAttendant : public XMLConfigComponent {
 public:
  using Instance = FormatTemplateInstanceAbstract;

  virtual void beginDokument(FormatState&, Instance&) {}
  virtual void endDokument(FormatState&, Instance&) {}
  virtual void beginBlock(FormatState&, Instance&) {}
  virtual void endBlock(FormatState&, Instance&) {}
  virtual void beginFeld(FormatState&, Instance&, DataField*) {}
  virtual void endFeld(FormatState&, Instance&, DataField*) {}
  virtual void beginWiederholungsblock(FormatState&, Instance&) {}
  virtual void endWiederholungsblock(FormatState&, Instance&) {}
  virtual void beginWiederholung(FormatState&, Instance&) {}
  virtual void endWiederholung(FormatState&, Instance&) {}
  virtual void beginVordruck(FormatState&, Instance&, int) {}
  virtual void endVordruck(FormatState&, Instance&, int) {}
  virtual void beginUntersachbereich(FormatState&, Instance&, int) {}
  virtual void endUntersachbereich(FormatState&, Instance&, int) {}
  virtual void beginMziBereich(FormatState&, Instance&, int) {}
  virtual void endMziBereich(FormatState&, Instance&, int) {}
  virtual void beginBereich(FormatState&, Instance&, const std::string&, const std::string&, int) {}
  virtual void endBereich(FormatState&, Instance&, const std::string&, const std::string&, int) {}
  virtual void beginSeite(FormatState&, Instance&) {}
  virtual void endSeite(FormatState&, Instance&) {}
  virtual void beginMehrfachangabe(FormatState&, Instance&) {}
  virtual void endMehrfachangabe(FormatState&, Instance&) {}
  virtual void verarbeiteBlocktext(FormatState&, FormatContext&) {}
};

// A condition named by a conditional template; its parameters are the
// attributes of its "bedingung" element.
class FormatConditionalAssignmentPredicate : public BaseObject {
 public:
  virtual bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract* instance) = 0;
  virtual bool getParameter(const std::string& name, std::string& value) const;
  virtual void setParameters(const AttributeMap& parameters) { parameters_ = parameters; }

 private:
  AttributeMap parameters_;
};

// The fixation class of the page description: computes print variables
// before the layout.
class FormatFixationExternalClass : public BaseObject {
 public:
  // exportNames: the variables the page description expects; parameters: the
  // fixation's "variable" entries; exportMap: what becomes global variables.
  virtual void fixiere(FormatState& state, std::vector<std::string> exportNames, const SimplyTypedMap& parameters,
                       SimplyTypedMap& exportMap) = 0;
  virtual void nachFixierung(FormatState& state);
  // Sets the variable to the value of the field (with the prefix in front
  // when withPrefix is set); false when the print data hold no such field.
  virtual bool exportDataField(FormatState& state, const std::string& feldId, SimplyTypedMap& exportMap,
                               const std::string& variable, bool withPrefix, const std::string& prefix);

  BaseIntrusivePtr<DataSetServiceOlvaDataImpl> getDataSetService(FormatState& state) const;
  BaseIntrusivePtr<FormatStateVariables> getVariables(FormatState& state, int scope) const;
};

// Runs a fixation: fixiere with a fresh export map, the export map's
// variables join the global variables, then nachFixierung.
void runFixation(FormatFixationExternalClass& fixation, FormatState& state, const std::vector<std::string>& exportNames,
                 const SimplyTypedMap& parameters);

// The data-set service of the run, or null.
BaseIntrusivePtr<DataSetServiceOlvaDataImpl> findDataSetService(const FormatState& state);

}  // namespace olva::print2

#pragma GCC visibility pop
