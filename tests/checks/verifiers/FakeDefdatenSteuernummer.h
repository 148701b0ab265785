/*
 * Provides in-memory versions of the three interfaces through which the verifiers read their
 * tax-number rules. A definition object owns the layouts and check-digit methods by state prefix
 * and returns references to them, so it must outlive their use. Its data members are public for
 * tests to change between calls, and its lookups read them afresh each time. Two of the sets start
 * empty, so their queries answer false until a test fills them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"

namespace krv_test {

using dravelrules_51_0::IDefdatenSteuernummer;
using dravelrules_51_0::IFormatierung;
using dravelrules_51_0::IPruefziffernverfahrenDefinition;

// One display layout: digit counts for office, district and distinguishing number, with literal
// texts between them. {"", 2, "/", 3, "/", 4} shows 2129081508158 as 29/815/08158, the last digit
// being the check digit.
struct FakeFormatierung : IFormatierung {
  std::int32_t finanzamt = 0, bezirk = 0, unterscheidung = 0;
  std::string text1, text2, text3, text4;

  FakeFormatierung() = default;
  FakeFormatierung(std::string t1, std::int32_t f, std::string t2, std::int32_t b, std::string t3, std::int32_t u,
                   std::string t4 = "")
      : finanzamt(f), bezirk(b), unterscheidung(u), text1(std::move(t1)), text2(std::move(t2)),
        text3(std::move(t3)), text4(std::move(t4)) {}

  std::int32_t getStellenBezirk() const override { return bezirk; }
  std::int32_t getStellenFinanzamt() const override { return finanzamt; }
  // The check digit has no count of its own in the constructor, so 4 distinguishing digits appear
  // as a group of 5.
  std::int32_t getStellenPruefziffer() const override { return 1; }
  std::int32_t getStellenUnterscheidung() const override { return unterscheidung; }
  const std::string& getText1() const override { return text1; }
  const std::string& getText2() const override { return text2; }
  const std::string& getText3() const override { return text3; }
  const std::string& getText4() const override { return text4; }
};

struct FakeVerfahren : IPruefziffernverfahrenDefinition {
  // The verifier picks the arithmetic by this text, so a changed name makes numbers fail even with
  // correct weights.
  std::string name;
  // Parallel lists, one entry per digit before the check digit; summanden stays empty for methods
  // that only multiply.
  std::vector<std::int32_t> faktoren, summanden;

  FakeVerfahren() = default;
  FakeVerfahren(std::string n, std::vector<std::int32_t> f, std::vector<std::int32_t> s = {})
      : name(std::move(n)), faktoren(std::move(f)), summanden(std::move(s)) {}

  const std::string& getBezeichnung() const override { return name; }
  const std::vector<std::int32_t>& getFaktoren() const override { return faktoren; }
  const std::vector<std::int32_t>& getSummanden() const override { return summanden; }
};

struct VerfahrenAnfrage {
  std::int32_t land, finanzamt, bezirk;
  // Memberwise equality lets a test compare the whole log with an expected vector in one step.
  bool operator==(const VerfahrenAnfrage&) const = default;
};

// Definition data as a host would supply them, filled with the public layouts,
// check-digit methods and a few tax offices of the federal states.
class FakeDefdatenSteuernummer : public IDefdatenSteuernummer {
 public:
  FakeDefdatenSteuernummer();

  // Assigning to an existing key changes the object in place, so references returned earlier show
  // the new layout.
  std::map<std::int32_t, FakeFormatierung> layouts;
  std::map<std::int32_t, FakeVerfahren> verfahren;  // by state prefix
  // Full four-digit numbers, state prefix included.
  std::set<std::int32_t> finanzaemter;
  std::map<std::int32_t, std::vector<Negativmuster>> negativmuster;
  std::set<std::string> laenderkuerzel;
  std::set<std::int32_t> ewazFinanzaemter;
  // Mutable because the const lookup appends to it; entries accumulate over the life of the
  // object.
  mutable std::vector<VerfahrenAnfrage> anfragen;

  // Throws std::runtime_error for a state without a layout, as a host may.
  const IFormatierung& getFormatierung(std::int32_t landesPrefix) const override;
  bool isGueltigeBundesfinanzamtsnummer(std::int32_t finanzamt) const override {
    return finanzaemter.count(finanzamt) > 0;
  }
  // Berlin picks its variant by tax office and district.
  const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(std::int32_t landesPrefix,
                                                                  std::int32_t finanzamt,
                                                                  std::int32_t bezirk) const override;
  // Leaves the caller's string empty for every state.
  void getLandeskuerzel(std::string& kuerzel, std::int32_t) const override { kuerzel.clear(); }
  const std::vector<Negativmuster>& getNegativmuster(std::int32_t landesPrefix) const override;
  bool isGueltigesLaenderkuerzel(const std::string& kuerzel) const override {
    return laenderkuerzel.count(kuerzel) > 0;
  }
  bool isGueltigeEWAzFinanzamtsnummer(std::int32_t nummer) const override {
    return ewazFinanzaemter.count(nummer) > 0;
  }

 private:
  // Kept outside verfahren because state 11 has two methods and the map holds one per state.
  FakeVerfahren berlinB_;
  std::vector<Negativmuster> keineMuster_;
};

}  // namespace krv_test
