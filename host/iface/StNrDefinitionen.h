#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/iface/Export.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

// Display layout of the tax numbers of one Land.
class IHostFormatierung {
 public:
  virtual ~IHostFormatierung() = default;
  virtual int getStellenBezirk() const = 0;
  virtual int getStellenFinanzamt() const = 0;
  virtual int getStellenPruefziffer() const = 0;
  virtual int getStellenUnterscheidung() const = 0;
  // Text before the tax-office digits, after them, after the district part,
  // and after the distinguishing part.
  virtual std::string getText1() const = 0;
  virtual std::string getText2() const = 0;
  virtual std::string getText3() const = 0;
  virtual std::string getText4() const = 0;
};

// A check-digit method: name, twelve weights, summands.
class IHostPruefziffernverfahren {
 public:
  virtual ~IHostPruefziffernverfahren() = default;
  virtual std::string getBezeichnung() const = 0;
  virtual std::vector<int> getFaktoren() const = 0;
  virtual std::vector<int> getSummanden() const = 0;
};

// Negative patterns of a Land: pattern and description.
using Negativmuster = std::vector<std::pair<std::string, std::string>>;

// The host's tax-number definitions. Objects returned by getFormatierung and
// getPruefziffernverfahren are new objects that the caller deletes; both may
// be null for an unknown Land.
class IHostStNrDefinitionen {
 public:
  virtual ~IHostStNrDefinitionen() = default;
  virtual IHostFormatierung* getFormatierung(int land) const = 0;
  virtual bool isBufaNummer(int bufa) const = 0;
  virtual IHostPruefziffernverfahren* getPruefziffernverfahren(int land, int bufa, int bezirk) const = 0;
  // Empty for an unknown Land number.
  virtual std::string getLandeskuerzel(int land) const = 0;
  virtual Negativmuster getNummernliste(int land) const = 0;
  virtual bool isLandeskuerzel(const std::string& kuerzel) const = 0;
  virtual bool isEWAzNummer(int nummer) const = 0;
  // Texts that a generated telephone number must not contain.
  virtual std::vector<std::string> getTeleNummerSperrliste() const = 0;
  // The following answer 0 on success.
  virtual int toLaenderformat(const std::string& steuernummer, std::string& laenderformat) const = 0;
  virtual int getFinanzamtName(const std::string& bufa, std::string& zeile1, std::string& zeile2,
                               std::string& land, std::string& kuerzel, std::string& reserve, int flags) const = 0;
  virtual int convertToBescheidEWAz(const std::string& aktenzeichen, std::string& bescheidform) const = 0;
};

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop
