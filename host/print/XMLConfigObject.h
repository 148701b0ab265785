#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/print/PrintBase.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

using AttributeMap = std::map<std::string, std::string>;

// An element of the page description with its attributes. A class declares
// the attributes it reads, with their kind; parsing keeps every attribute as
// text and checks the declared integers.
class XMLConfigObject : public BaseObject {
 public:
  enum class ParameterKind { Text, Integer };

  explicit XMLConfigObject(std::string elementName = std::string()) : elementName_(std::move(elementName)) {}

  const std::string& getElementName() const { return elementName_; }
  void setElementName(const std::string& name) { elementName_ = name; }

  void addAttributeParameter(const std::string& name, ParameterKind kind);
  // Takes the element's attributes; throws PrintException for a declared
  // integer attribute that holds no integer.
  void parseInternalParameterMap(const AttributeMap& attributes);

  // True when the page description set the attribute.
  bool getTextParameter(const std::string& name, std::string& value) const;
  bool getIntParameter(const std::string& name, int& value) const;
  const AttributeMap& getAttributes() const { return attributes_; }

 private:
  std::string elementName_;
  std::map<std::string, ParameterKind> declared_;
  AttributeMap attributes_;
  std::map<std::string, int> integers_;
};

// A template of the page description: its configuration element and, for a
// group, its child templates in order.
class FormatTemplate : public BaseObject {
 public:
  explicit FormatTemplate(BaseIntrusivePtr<XMLConfigObject> config) : config_(std::move(config)) {}
  const XMLConfigObject& getConfig() const { return *config_; }

 private:
  BaseIntrusivePtr<XMLConfigObject> config_;
};

class FormatTemplateGroup : public FormatTemplate {
 public:
  using FormatTemplate::FormatTemplate;
  const std::vector<BaseIntrusivePtr<FormatTemplate>>& getChildren() const { return children_; }
  void addChild(BaseIntrusivePtr<FormatTemplate> child) { children_.push_back(std::move(child)); }

 private:
  std::vector<BaseIntrusivePtr<FormatTemplate>> children_;
};

// The unit being laid out, as the hooks see it.
class FormatTemplateInstanceAbstract : public BaseObject {
 public:
  explicit FormatTemplateInstanceAbstract(BaseIntrusivePtr<FormatTemplate> templ = nullptr)
      : template_(std::move(templ)) {}
  // Null when the unit has no template.
  FormatTemplate* getTemplate() const { return template_.get(); }

 private:
  BaseIntrusivePtr<FormatTemplate> template_;
};

// Pieces between the separator characters, trimmed of blanks; empty pieces
// are dropped.
std::vector<std::string> PrintUtil_splitStringX(const std::string& text, const std::string& separators);

}  // namespace olva::print2

#pragma GCC visibility pop
