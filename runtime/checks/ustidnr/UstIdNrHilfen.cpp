#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <ctime>
#include <limits>
#include <string>

namespace dravelrules_51_0::ustidnr {

std::vector<int> getZiffern(std::string_view text) {
  std::vector<int> ziffern;
  ziffern.reserve(text.size());
  for (char c : text) {
    if (c < '0' || c > '9') return {};
    ziffern.push_back(c - '0');
  }
  return ziffern;
}

int quersummeDoppelt(int ziffer) { return (2 * ziffer) % 10 + ziffer / 5; }

int moduloRest(std::string_view ziffern, int m) {
  int rest = 0;
  for (char c : ziffern) rest = (10 * rest + (c - '0')) % m;
  return rest;
}

std::optional<int64_t> ganzzahl(std::string_view text) {
  bool negativ = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negativ = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr int64_t grenze = std::numeric_limits<int64_t>::max();
  int64_t wert = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int ziffer = c - '0';
    if (wert > (grenze - ziffer) / 10) return std::nullopt;
    wert = 10 * wert + ziffer;
  }
  return negativ ? -wert : wert;
}

int gewichteteSumme(const std::vector<int>& ziffern, std::initializer_list<int> gewichte, std::size_t start) {
  int summe = 0;
  std::size_t i = start;
  for (int gewicht : gewichte) summe += gewicht * ziffern.at(i++);
  return summe;
}

int luhnSumme(const std::vector<int>& ziffern, std::size_t anzahl, bool ersteVerdoppeln) {
  int summe = 0;
  for (std::size_t i = 0; i < anzahl; ++i) {
    const bool verdoppeln = (i % 2 == 0) == ersteVerdoppeln;
    summe += verdoppeln ? quersummeDoppelt(ziffern.at(i)) : ziffern.at(i);
  }
  return summe;
}

int iso7064Mod11_10(const std::vector<int>& ziffern, std::size_t anzahl) {
  int produkt = 10;
  for (std::size_t i = 0; i < anzahl; ++i) {
    int summe = (produkt + ziffern.at(i)) % 10;
    if (summe == 0) summe = 10;
    produkt = (2 * summe) % 11;
  }
  return produkt == 1 ? 0 : 11 - produkt;
}

namespace {

// The digits at pos as a number, or -1 when they are missing or not all digits.
int zahlAn(std::string_view text, std::size_t pos, std::size_t laenge) {
  if (pos + laenge > text.size()) return -1;
  int wert = 0;
  for (char c : text.substr(pos, laenge)) {
    if (c < '0' || c > '9') return -1;
    wert = 10 * wert + (c - '0');
  }
  return wert;
}

bool isSchaltjahr(int jahr) { return jahr % 400 == 0 || (jahr % 4 == 0 && jahr % 100 != 0); }

}  // namespace

bool isGueltigesDatum(std::string_view text, std::string_view muster) {
  if (text.size() != muster.size()) return false;
  const std::size_t posTag = muster.find("dd");
  const std::size_t posMonat = muster.find("MM");
  std::size_t posJahr = muster.find("yyyy");
  std::size_t jahrLaenge = 4;
  if (posJahr == std::string_view::npos) {
    posJahr = muster.find("yy");
    jahrLaenge = 2;
  }
  constexpr auto fehlt = std::string_view::npos;
  if (posTag == fehlt && posMonat == fehlt && posJahr == fehlt) return false;

  int tag = 0, monat = 0, jahr = 0;
  if (posTag != fehlt && (tag = zahlAn(text, posTag, 2)) < 0) return false;
  if (posMonat != fehlt && (monat = zahlAn(text, posMonat, 2)) < 0) return false;
  if (posJahr != fehlt) {
    if ((jahr = zahlAn(text, posJahr, jahrLaenge)) < 0) return false;
    if (jahrLaenge == 2) {
      const int aktuell = aktuellesJahr();
      jahr += (aktuell / 100) * 100;
      if (jahr > aktuell) jahr -= 100;
    }
  }
  if (posMonat != fehlt && (monat < 1 || monat > 12)) return false;
  if (posTag == fehlt) return true;
  if (posMonat == fehlt) return false;

  static constexpr int tageImMonat[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int laenge = tageImMonat[monat - 1];
  if (monat == 2 && posJahr != fehlt && isSchaltjahr(jahr)) ++laenge;
  return tag >= 1 && tag <= laenge;
}

bool isGeburtsdatum(std::string_view teil, int64_t monat) {
  // A month outside 1 to 12 can never give a valid date text.
  if (teil.size() < 6 || monat < 1 || monat > 12) return false;
  std::string datum(teil.substr(0, 2));
  datum += static_cast<char>('0' + monat / 10);
  datum += static_cast<char>('0' + monat % 10);
  datum += teil.substr(4, 2);
  return isGueltigesDatum(datum, "yyMMdd");
}

int aktuellesJahr() {
  static const boost::local_time::time_zone_ptr deutscheZeit(
      new boost::local_time::posix_time_zone("CET+01CEST+01,M3.5.0/02:00,M10.5.0/03:00"));
  const boost::local_time::local_date_time jetzt(boost::posix_time::from_time_t(std::time(nullptr)), deutscheZeit);
  return jetzt.local_time().date().year();
}

}  // namespace dravelrules_51_0::ustidnr
