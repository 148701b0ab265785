#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/print/DataSet.h"
#include "host/print/IPrintDaten.h"
#include "host/print/engine/PageNode.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The fields of the print data by path, and the data items the layout hands
// to the attendants. A field's first index, when 1 or more, is its
// Untersachbereich; inside a repeated block the repetition is its Mzi.
class Felddaten {
 public:
  struct Instanz {
    std::vector<int> indices;
    int ersterIndex = -2;
    std::string wert;
  };
  // Which instances a part of the walk sees: those of one repetition (index
  // at a level) and of one Untersachbereich (or those without, or all).
  struct Ausschnitt {
    static constexpr int kAlle = -1;
    static constexpr int kOhne = 0;
    std::optional<std::pair<std::size_t, int>> wiederholung;
    int untersachbereich = kAlle;
  };

  explicit Felddaten(plugin2::iface::IPrintDaten* daten);

  std::vector<const Instanz*> instanzen(const std::string& pfad, const Ausschnitt& ausschnitt) const;
  // Whether the instance lies in the part.
  static bool imAusschnitt(const Instanz& instanz, const Ausschnitt& ausschnitt);
  // Whether a field below the element has an instance in the part.
  bool hatDaten(const PageNode& knoten, const Ausschnitt& ausschnitt) const;
  // The repetitions present below the repeated container, among the instances of the part.
  std::set<int> wiederholungen(const std::string& kontext, const Ausschnitt& ausschnitt) const;
  // The Untersachbereiche of the fields below the path.
  std::set<int> untersachbereiche(const std::string& pfad) const;

  // The data item of an instance for the attendants and conditions.
  BaseIntrusivePtr<DataItemDataField> datenfeld(const std::string& pfad, const Instanz& instanz, int vordruckNummer,
                                                std::optional<int> mzi) const;

 private:
  plugin2::iface::IPrintDaten* daten_;
  std::map<std::string, std::vector<Instanz>> felder_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop
