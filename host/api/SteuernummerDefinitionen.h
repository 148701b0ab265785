#pragma once

#include <array>
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/iface/StNrDefinitionen.h"

namespace olva::subhost {

struct Layout {
  int stellenFinanzamt = 0;
  int stellenBezirk = 0;
  int stellenUnterscheidung = 0;
  int stellenPruefziffer = 0;
  std::string text1, text2, text3, text4;
};

struct BezirkRange {
  int from;
  int to;
};

// A check-digit method and the tax offices and districts it applies to; a
// method without conditions applies where no other does.
struct Verfahren {
  struct Bedingung {
    std::vector<int> finanzaemter;
    std::vector<BezirkRange> bezirke;  // empty: every district
  };
  std::string name;
  std::vector<int> faktoren;
  std::vector<int> summanden;
  std::vector<Bedingung> wenn;
};

struct Land {
  std::string kuerzel;
  std::string name;
  Layout layout;
  std::vector<Verfahren> verfahren;
  plugin2::iface::Negativmuster negativmuster;
};

struct Finanzamt {
  std::string land;
  std::string name;
};

// The tax-number definitions of the substitute host: the Land layouts and
// check-digit methods of the project's data file and a table of tax offices.
class SteuernummerDefinitionen final : public plugin2::iface::IHostStNrDefinitionen {
 public:
  // Throws std::runtime_error on a malformed definition text or office table.
  SteuernummerDefinitionen(std::string_view definitionJson, std::string_view finanzamtCsv);
  // The project's own definitions and small office table.
  static SteuernummerDefinitionen builtIn();
  // Replaces the office table by one read from a file (columns bufa,land,name).
  void loadFinanzaemter(const std::string& csvPath);
  std::size_t finanzamtCount() const { return finanzaemter_.size(); }

  plugin2::iface::IHostFormatierung* getFormatierung(int land) const override;
  bool isBufaNummer(int bufa) const override;
  plugin2::iface::IHostPruefziffernverfahren* getPruefziffernverfahren(int land, int bufa,
                                                                       int bezirk) const override;
  std::string getLandeskuerzel(int land) const override;
  plugin2::iface::Negativmuster getNummernliste(int land) const override;
  bool isLandeskuerzel(const std::string& kuerzel) const override;
  bool isEWAzNummer(int nummer) const override;
  std::vector<std::string> getTeleNummerSperrliste() const override { return sperrliste_; }
  int toLaenderformat(const std::string& steuernummer, std::string& laenderformat) const override;
  int getFinanzamtName(const std::string& bufa, std::string& zeile1, std::string& zeile2, std::string& land,
                       std::string& kuerzel, std::string& reserve, int flags) const override;
  int convertToBescheidEWAz(const std::string& aktenzeichen, std::string& bescheidform) const override;

  static constexpr int kUnknown = 1;

 private:
  const Land* findLand(int nummer) const;
  void readFinanzaemter(std::string_view csv, const std::string& source);

  // Numbers below these are also found in flat tables, without a walk
  // through a map's nodes.
  static constexpr int kFlatLaender = 100;
  static constexpr int kFlatBufa = 10000;

  std::vector<Land> laender_;
  std::map<int, std::size_t> landByNummer_;
  std::array<std::size_t, kFlatLaender> flatLaender_{};  // a Land's place + 1; 0: none
  std::map<int, Finanzamt> finanzaemter_;
  std::bitset<kFlatBufa> flatBufa_;
  std::vector<std::string> sperrliste_;
};

}  // namespace olva::subhost
