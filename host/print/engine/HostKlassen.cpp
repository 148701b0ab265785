#include "host/print/engine/HostKlassen.h"

#include <charconv>

namespace olva::print2::engine {

namespace {

std::string parameter(const FormatConditionalAssignmentPredicate& b, const char* name) {
  std::string wert;
  b.getParameter(name, wert);
  return wert;
}

BaseIntrusivePtr<FormatStateVariables> speicher(const FormatState& state) {
  auto lokal = state.getVariables(FormatState::kScopeLocal);
  return lokal ? lokal : state.getVariables(FormatState::kScopeGlobal);
}

int zahl(const std::string& text) {
  int wert = 0;
  std::from_chars(text.data(), text.data() + text.size(), wert);
  return wert;
}

template <class T>
class HostAllocator : public ObjectAllocatorBase {
 public:
  BaseObject* createInstance() const override { return new T(); }
};

class ElementAllocator : public ObjectAllocatorBase {
 public:
  explicit ElementAllocator(std::string name) : name_(std::move(name)) {}
  BaseObject* createInstance() const override { return new XMLHaruElement(name_); }

 private:
  std::string name_;
};

}  // namespace

bool Bedingung_istWahr::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  const auto s = speicher(state);
  std::string wert;
  if (!s || !s->getAsText(parameter(*this, "variable"), wert)) return false;
  return wert == "ja" || wert == "true" || wert == "1";
}

bool Bedingung_istGesetzt::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  const auto s = speicher(state);
  return s && s->hasVariable(parameter(*this, "variable"));
}

bool Bedingung_variablenWert::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  const auto s = speicher(state);
  std::string wert;
  return s && s->getAsText(parameter(*this, "variable"), wert) && wert == parameter(*this, "wert");
}

bool Bedingung_arithmetisch::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  const auto s = speicher(state);
  std::string text;
  const int links = s && s->getAsText(parameter(*this, "variable"), text) ? zahl(text) : 0;
  const int rechts = zahl(parameter(*this, "wert"));
  const std::string op = parameter(*this, "operator");
  if (op == "!=") return links != rechts;
  if (op == "<") return links < rechts;
  if (op == "<=") return links <= rechts;
  if (op == ">") return links > rechts;
  if (op == ">=") return links >= rechts;
  return links == rechts;
}

void XMLHaruElement::render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) {
  DruckPosInfo position;
  getPrintCoordinates(channel, node, position);
  int laenge = 0, breite = 0, hoehe = 0, winkel = 0;
  std::string text;
  if (getTextParameter("text", text)) {
    int groesse = 9;
    getIntParameter("groesse", groesse);
    BaseIntrusivePtr<DruckText> element(
        new DruckText(position, text, groesse, 1, false, false, false, 0, false, 0, 0, "0", 0, 0));
    if (getIntParameter("breite", breite)) element->setBreite(breite);
    container.add(element, true);
  } else if (getIntParameter("laenge", laenge)) {
    getIntParameter("winkel", winkel);
    container.add(new DruckLinie(position, laenge, 0.3, 0, winkel), true);
  } else if (getIntParameter("breite", breite) && getIntParameter("hoehe", hoehe)) {
    container.add(new DruckRechteck(position, breite, hoehe, 0.3), true);
  }
}

void registriereHostKlassen(ObjectFactory& factory) {
  factory.registerClass("FormatTemplateRendererIndexed", std::make_unique<HostAllocator<FormatTemplateRendererIndexed>>());
  factory.registerClass("Bedingung_istWahr", std::make_unique<HostAllocator<Bedingung_istWahr>>());
  factory.registerClass("Bedingung_istGesetzt", std::make_unique<HostAllocator<Bedingung_istGesetzt>>());
  factory.registerClass("Bedingung_variablenWert", std::make_unique<HostAllocator<Bedingung_variablenWert>>());
  factory.registerClass("Bedingung_arithmetisch", std::make_unique<HostAllocator<Bedingung_arithmetisch>>());
  for (const char* name : {"XMLHaruDruckText", "XMLHaruDruckTextFrei", "XMLHaruDruckZeile", "XMLHaruLaufdatenbereich",
                           "XMLHaruDruckRechteck", "XMLHaruDruckLinie", "XMLHaruDruckTrennlinie",
                           "XMLHaruErstelleDokument", "XMLHaruTabellenZeile", "XMLHaruDruckSpalte",
                           "XMLHaruDruckSpalteDef"}) {
    factory.registerClass(name, std::make_unique<ElementAllocator>(name));
  }
}

}  // namespace olva::print2::engine
