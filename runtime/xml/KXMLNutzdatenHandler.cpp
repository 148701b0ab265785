#include "runtime/xml/KXMLNutzdatenHandler.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include "runtime/execution/LogGuards.h"
#include "runtime/xml/KXMLIdentifierImpl.h"

namespace dravelrules_51_0 {

namespace {

const XMLReadError VERSION_NOT_SET{"VersionNotSet", "The version information for the model is not set."};
const XMLReadError INVALID_ATTRIBUTES{"InvalidAttributesPresent",
                                      "There are XML elements with additional invalid attributes."};
const XMLReadError ANHAENGE_VERSION_NOT_SET{"AnhaengeVersionNotSet",
                                            "The version for the root group 'Anhaenge' is not set."};

const XMLCh* const NUTZDATEN = u"Nutzdaten";
const XMLCh* const ANHAENGE = u"Anhaenge";
const XMLCh* const SCHEMA_INSTANCE = u"http://www.w3.org/2001/XMLSchema-instance";

bool equals(const XMLCh* a, const XMLCh* b) { return std::u16string_view(a) == std::u16string_view(b); }

std::string indexList(const std::vector<int>& indices) {
  std::string text = "[";
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(indices[i]);
  }
  return text + "]";
}

}  // namespace

KXMLNutzdatenHandler::KXMLNutzdatenHandler(const XMLReadTargets& targets, std::string datenart,
                                           std::string rootElementName, bool rootGroupLevelAsRoot,
                                           std::string rootGroupName, bool readRabeDaten, ILogger* logger,
                                           std::vector<XMLReadError>& errors)
    : datenart_(std::move(datenart)),
      rootElementName_(std::move(rootElementName)),
      rootGroupLevelAsRoot_(rootGroupLevelAsRoot),
      rootGroupName_(std::move(rootGroupName)),
      readRabeDaten_(readRabeDaten),
      targets_(targets),
      logger_(logger),
      errors_(errors) {}

std::optional<std::string> KXMLNutzdatenHandler::attribute(const xercesc::Attributes& attributes,
                                                           const XMLCh* name) const {
  const XMLCh* value = attributes.getValue(name);
  if (value == nullptr) return std::nullopt;
  return transcoder_.toUtf8(value);
}

std::string KXMLNutzdatenHandler::anhaengeVersion() const {
  return targets_.steuerungsInformation != nullptr ? targets_.steuerungsInformation->getAnhaengeVersion()
                                                   : std::string();
}

void KXMLNutzdatenHandler::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                                        const xercesc::Attributes& attributes) {
  if (++depth_ > MAX_DEPTH) {
    throw RefusedKXMLInput{"Die Elemente des kXMLs sind tiefer als " + std::to_string(MAX_DEPTH) +
                           " Ebenen verschachtelt"};
  }
  text_.clear();
  if (equals(localname, NUTZDATEN)) return;
  leafPending_ = true;
  const bool anhaenge = equals(localname, ANHAENGE);
  std::string name = transcoder_.toUtf8(localname);
  if (rootPending_) {
    startRoot(name, attributes);
    if (!rootGroupLevelAsRoot_) return;
    if (!anhaenge && !rootGroupName_.empty()) name = rootGroupName_;
  } else if (!anhaenge) {
    alias_ = attribute(attributes, u"alias");
    referenzId_ = attribute(attributes, u"referenzId");
    const XMLSize_t known = (alias_ ? 1 : 0) + (referenzId_ ? 1 : 0);
    if (attributes.getLength() > known) addError(INVALID_ATTRIBUTES);
  }
  if (anhaenge) readAnhaengeVersion(attributes);
  push(name);
}

void KXMLNutzdatenHandler::startRoot(const std::string& name, const xercesc::Attributes& attributes) {
  XMLSize_t known = 0;
  const std::optional<std::string> version = attribute(attributes, u"version");
  if (version) {
    if (targets_.steuerungsInformation != nullptr) targets_.steuerungsInformation->setVersion(*version);
    known = 1;
  }
  std::string art;
  if (std::optional<std::string> given = attribute(attributes, u"art")) {
    art = std::move(*given);
    ++known;
  } else if ((rootGroupLevelAsRoot_ || !rootElementName_.empty()) && !datenart_.empty()) {
    art = datenart_;
  } else {
    art = name;
  }
  if (!version || version->empty()) addError(VERSION_NOT_SET);
  if (targets_.steuerungsInformation != nullptr) targets_.steuerungsInformation->setArt(art);
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    if (equals(attributes.getURI(i), SCHEMA_INSTANCE)) ++known;
  }
  const std::optional<std::string> rabeId = attribute(attributes, u"rabeId");
  const std::optional<std::string> verifikationsId = attribute(attributes, u"verifikationsId");
  known += (rabeId ? 1 : 0) + (verifikationsId ? 1 : 0);
  if (readRabeDaten_ && targets_.rabeDaten != nullptr) {
    if (rabeId && !rabeId->empty()) targets_.rabeDaten->setRabeId(*rabeId);
    if (verifikationsId && !verifikationsId->empty()) targets_.rabeDaten->setVerifikationsId(*verifikationsId);
  }
  rootPending_ = false;
  if (attributes.getLength() > known) addError(INVALID_ATTRIBUTES);
}

void KXMLNutzdatenHandler::readAnhaengeVersion(const xercesc::Attributes& attributes) {
  const std::optional<std::string> version = attribute(attributes, u"version");
  if (!version || version->empty()) {
    addError(ANHAENGE_VERSION_NOT_SET);
  } else if (attributes.getLength() > 1) {
    addError(INVALID_ATTRIBUTES);
  } else if (targets_.steuerungsInformation != nullptr) {
    targets_.steuerungsInformation->setAnhaengeVersion(*version);
  }
}

void KXMLNutzdatenHandler::push(const std::string& stackName) {
  const std::size_t parentLength = path_.size();
  if (stack_.empty()) bottomName_ = stackName;
  path_.append("/").append(stackName);
  ChildNames& childNames = childNames_.try_emplace(path_).first->second;
  const int occurrence = ++occurrences_[path_];
  stack_.push_back(OpenElement{parentLength, occurrence, &childNames});
}

void KXMLNutzdatenHandler::characters(const XMLCh* const chars, const XMLSize_t length) { text_.append(chars, length); }

void KXMLNutzdatenHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
  --depth_;
  if (equals(localname, NUTZDATEN)) return;
  if (leafPending_ && !stack_.empty()) addValue();
  leafPending_ = false;
  text_.clear();
  alias_.reset();
  referenzId_.reset();
  if (!stack_.empty()) pop();
}

void KXMLNutzdatenHandler::addValue() {
  std::string name = path_;
  std::vector<int> indices;
  indices.reserve(stack_.size() + 1);
  for (const OpenElement& element : stack_) indices.push_back(element.occurrence);
  const std::string anhaenge = anhaengeVersion();
  if (!anhaenge.empty() && anhaenge != "1" && bottomName_ == "Anhaenge") {
    name.insert(0, "/Anhaenge");
    indices.insert(indices.begin() + 1, 1);
  }
  if (logger_ != nullptr && wantsDebug(*logger_)) {
    logger_->logDebug("Fuege Element '" + name + "' mit Indices " + indexList(indices) + " und Wert hinzu.");
  }
  const KXMLIdentifierImpl identifier(std::move(name), std::move(indices));
  std::string text;
  transcoder_.appendUtf8(text, text_.data(), text_.size());
  if (targets_.daten != nullptr) targets_.daten->addWert(identifier, text);
  if (targets_.aliasDaten != nullptr && alias_ && !alias_->empty()) targets_.aliasDaten->addWert(identifier, *alias_);
  if (readRabeDaten_ && targets_.rabeDaten != nullptr && referenzId_ && !referenzId_->empty()) {
    targets_.rabeDaten->setReferenzId(identifier, *referenzId_);
  }
}

void KXMLNutzdatenHandler::pop() {
  const OpenElement element = stack_.back();
  stack_.pop_back();
  if (!stack_.empty()) {
    const std::string_view child = std::string_view(path_).substr(element.pathLength + 1);
    ChildNames& siblings = *stack_.back().childNames;
    if (siblings.find(child) == siblings.end()) siblings.emplace(child);
  }
  childPath_.assign(path_).push_back('/');
  const std::size_t prefix = childPath_.size();
  for (const std::string& child : *element.childNames) {
    childPath_.resize(prefix);
    childPath_ += child;
    occurrences_.erase(childPath_);
  }
  path_.resize(element.pathLength);
}

void KXMLNutzdatenHandler::warning(const xercesc::SAXParseException& exception) {
  if (logger_ != nullptr && wantsWarning(*logger_)) logger_->logWarning(transcoder_.toUtf8(exception.getMessage()));
}

void KXMLNutzdatenHandler::error(const xercesc::SAXParseException& exception) {
  if (logger_ != nullptr && wantsError(*logger_)) logger_->logError(transcoder_.toUtf8(exception.getMessage()));
}

void KXMLNutzdatenHandler::fatalError(const xercesc::SAXParseException& exception) {
  error(exception);
  throw exception;
}

xercesc::InputSource* KXMLNutzdatenHandler::resolveEntity(const XMLCh* const, const XMLCh* const) {
  throw RefusedKXMLInput{"Externe Ressourcen werden beim Lesen des kXMLs nicht geladen"};
}

}  // namespace dravelrules_51_0
