/*
 * Defines the runtime's exception family: a base that adds three origin texts to
 * std::runtime_error, and two subclasses that inherit its constructor and add no data. Handlers
 * can thus catch one kind of failure or the common base.
 */
#pragma once

#include <stdexcept>
#include <utility>
#include <string>

namespace dravelrules_51_0 {

// Runtime error that carries the application's name and version and the data kind.
class DravelRulesException : public std::runtime_error {
 public:
  DravelRulesException(std::string anwendung, std::string version, std::string datenart, const std::string& meldung)
      : std::runtime_error(meldung),
        anwendung_(std::move(anwendung)),
        version_(std::move(version)),
        datenart_(std::move(datenart)) {}
  // Declaring the copy constructor suppresses the implicit move, so rethrowing by value copies the
  // texts.
  DravelRulesException(const DravelRulesException&) = default;
  ~DravelRulesException() override = default;

  // Gives the message alone; application, version and data kind have to be fetched through their
  // getters.
  virtual std::string toString() const { return what(); }

  const std::string& getAnwendung() const { return anwendung_; }
  const std::string& getVersion() const { return version_; }
  const std::string& getDatenart() const { return datenart_; }

 private:
  std::string anwendung_;
  std::string version_;
  std::string datenart_;
};

// Failures of reading or writing kXML.
class XMLException : public DravelRulesException {
 public:
  using DravelRulesException::DravelRulesException;
  XMLException(const XMLException&) = default;
};

// Failures of application conditions.
class ValidatorException : public DravelRulesException {
 public:
  using DravelRulesException::DravelRulesException;
  ValidatorException(const ValidatorException&) = default;
};

}  // namespace dravelrules_51_0
