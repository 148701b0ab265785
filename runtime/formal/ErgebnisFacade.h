/*
 * Holds findings in memory so that they can be counted and read back later. Each reporting call
 * becomes one entry at the end of the list, whatever its kind, and getEintraege gives the list
 * itself rather than a copy.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/foundation/IErgebnis.h"

namespace dravelrules_51_0 {

// Its strings are its own, so an entry does not depend on the texts passed to the reporting call.
struct ErgebnisEintrag {
  enum Art : int { FEHLER = 0, HINWEIS = 1, INFO = 2 };

  std::string regelNummer;
  int art;
  std::string regelPfad;
  std::string meldung;
  // Built from the call's IIdentifier when the finding is added.
  RtExternalIdentifier identifier;
};

// Keeps every finding in the order of the calls.
class ErgebnisFacade : public IErgebnis {
 public:
  ErgebnisFacade() = default;
  ErgebnisFacade(const ErgebnisFacade&) = default;
  // The moves have to be named, since the declared destructor suppresses the implicit ones and a
  // move would then copy every entry. A facade moved from has no capacity left, so its destructor
  // returns at once.
  ErgebnisFacade(ErgebnisFacade&&) = default;
  ErgebnisFacade& operator=(const ErgebnisFacade&) = default;
  ErgebnisFacade& operator=(ErgebnisFacade&&) = default;
  // Its list's room is kept for this thread's next findings.
  ~ErgebnisFacade() override;

  void addInfo(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
               const std::string& meldung) override;
  void addHinweis(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                  const std::string& meldung) override;
  void addFehler(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                 const std::string& meldung) override;
  // Takes the message over.
  void addFinding(int art, std::string_view regelPfad, std::string_view regelNummer, const IIdentifier& identifier,
                  std::string&& meldung) override;
  // Goes through the virtual function, so a subclass that overrides getAnzahlMitFilter changes
  // this count as well.
  int getAnzahl() const override { return getAnzahlMitFilter(""); }
  // The filter text does not narrow the count.
  virtual int getAnzahlMitFilter(const std::string& filter) const;

  // The next finding may reallocate the list: do not hold iterators or references to entries
  // across a reporting call.
  const std::vector<ErgebnisEintrag>& getEintraege() const { return eintraege_; }

 private:
  void add(int art, std::string_view regelPfad, std::string_view regelNummer, const IIdentifier& identifier,
           std::string&& meldung);

  std::vector<ErgebnisEintrag> eintraege_;
};

}  // namespace dravelrules_51_0
