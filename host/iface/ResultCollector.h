#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/iface/Export.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

// Name and value pairs that locate a finding within repeated groups.
using KontextPaare = std::vector<std::pair<std::string, std::string>>;

// One finding, filled by the plug-in and handed to the collector, which keeps
// a copy; the plug-in destroys the entry afterwards.
class IHostResultEntry {
 public:
  virtual ~IHostResultEntry() = default;
  virtual void setTicket(const std::string& ticket) = 0;
  virtual void setFeld(const std::string& feld) = 0;
  virtual void setLetzterIndex(const std::string& index) = 0;
  virtual void setErsterIndex(const std::string& index) = 0;
  virtual void setStartIndex(const std::string& index) = 0;
  virtual void setPrivateKennnummer(const std::string& kennnummer) = 0;
  virtual void setVordruckZeilennummer(const std::string& zeile) = 0;
  virtual void setKontext(const KontextPaare& kontext) = 0;
  virtual void setRegelPfad(const std::string& pfad) = 0;
  virtual void setRegelNummer(const std::string& nummer) = 0;
  virtual void setText(const std::string& text) = 0;
};

class IResultCollector {
 public:
  virtual ~IResultCollector() = default;
  // A host error code for the block with this ticket.
  virtual void addHostError(const std::string& ticket, int code) = 0;
  // A new entry that the caller owns.
  virtual IHostResultEntry* createEntry() = 0;
  virtual void addError(const IHostResultEntry& entry) = 0;
  virtual void addHint(const IHostResultEntry& entry) = 0;
  virtual void addFormalFinding(const std::string& ticket, const std::string& feld, const std::string& feldName,
                                const std::string& ersterIndex, const std::string& letzterIndex,
                                const KontextPaare& kontext, const std::string& privateKennnummer,
                                const std::string& vordruckZeilennummer, const std::string& pruefung,
                                const std::string& fehlerart, const std::string& text) = 0;
  virtual void setTeleNummer(const std::string& teleNummer, const std::string& ticket) = 0;
  virtual void setOrdnungsbegriff(const std::string& ordnungsbegriff, const std::string& ticket) = 0;
  // 0 while no error has been reported.
  virtual int getErrorState() const = 0;
};

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop
