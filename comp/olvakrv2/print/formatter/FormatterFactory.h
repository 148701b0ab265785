#pragma once

#include <map>
#include <string>

#include "comp/olvakrv2/print/formatter/Formatter.h"

namespace olva::print2::businesslogic::formatter {

// The formatters by format name; one shared instance per formatter.
class FormatterFactory {
 public:
  static FormatterFactory& instance();

  // The formatter of the name; the default "String" formatter, with a log
  // line, for a name that is not registered.
  const Formatter& getFormatter(const std::string& formatName) const;

 private:
  FormatterFactory();
  // Keeps a formatter registered before.
  void registerFormatter(const std::string& formatName, BaseIntrusivePtr<Formatter> formatter);

  BaseIntrusivePtr<Formatter> default_;
  std::map<std::string, BaseIntrusivePtr<Formatter>> formatters_;
};

}  // namespace olva::print2::businesslogic::formatter
