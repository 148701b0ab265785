#include "host/cli/FieldReferences.h"

#include <algorithm>
#include <array>
#include <utility>

namespace olva::subhost {
namespace {

using Label = std::pair<std::string_view, std::string_view>;

// How a reader names the parts of the form: the main form goes without a
// name, its annexes and the header with theirs.
constexpr std::array kTeile = {
    Label{"USt2A", ""},
    Label{"UN", "Anlage UN"},
    Label{"FV", "Anlage FV"},
    Label{"Vorsatz", "Vorsatz"},
};
// Repeated groups by what one instance of them stands for.
constexpr std::array kGruppen = {
    Label{"/FV/Aufst_aller_vertr_Unt/Einz", "Unternehmen"},
    Label{"/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst", "Grundstück"},
};

template <std::size_t N>
std::optional<std::string_view> labelOf(const std::array<Label, N>& table, std::string_view key) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const Label& l) { return l.first == key; });
  if (it == table.end()) return std::nullopt;
  return it->second;
}

bool isNameCharacter(char c) {
  return c != '/' && c != '[' && c != ']' && c != '$' && c != '\'' && c != '"' && static_cast<unsigned char>(c) > ' ';
}

bool isIndex(std::string_view text) {
  return text == "*" ||
         (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

}  // namespace

std::string FeldPfad::ohneIndizes(std::size_t n) const {
  std::string pfad;
  for (std::size_t i = 0; i < n && i < schritte.size(); ++i) pfad += "/" + schritte[i].name;
  return pfad;
}

std::vector<int> FeldPfad::indizes() const {
  std::vector<int> out;
  out.reserve(schritte.size());
  for (const Schritt& s : schritte) {
    int value = -1;
    if (s.index != "*" && s.index.size() <= 9) value = std::stoi(s.index);
    out.push_back(value);
  }
  return out;
}

std::optional<FeldPfad> leseFeldPfad(std::string_view text) {
  FeldPfad pfad;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] != '/') return std::nullopt;
    const std::size_t open = text.find('[', pos + 1);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view name = text.substr(pos + 1, open - pos - 1);
    const std::string_view index = text.substr(open + 1, close - open - 1);
    if (name.empty() || !std::all_of(name.begin(), name.end(), isNameCharacter) || !isIndex(index)) return std::nullopt;
    pfad.schritte.push_back({std::string(name), std::string(index)});
    pos = close + 1;
  }
  if (pfad.schritte.empty()) return std::nullopt;
  return pfad;
}

std::optional<FeldPfad> FieldRenderer::pfadOf(std::string_view referenz) const {
  if (auto pfad = leseFeldPfad(referenz)) return pfad;
  // A field named by its unique name: its single instance.
  if (referenz.empty() || !std::all_of(referenz.begin(), referenz.end(), isNameCharacter)) return std::nullopt;
  const std::string pfadText = form_.pfadZumNamen(std::string(referenz));
  if (pfadText.size() < 2 || pfadText[0] != '/') return std::nullopt;
  FeldPfad pfad;
  std::size_t start = 1;
  while (start <= pfadText.size()) {
    const std::size_t slash = std::min(pfadText.find('/', start), pfadText.size());
    pfad.schritte.push_back({pfadText.substr(start, slash - start), "1"});
    start = slash + 1;
  }
  return pfad;
}

FeldOrt FieldRenderer::ortOf(const FeldPfad& pfad, const std::string& zeileVorgabe) const {
  const auto& schritte = pfad.schritte;
  const std::string& teilName = schritte.front().name;
  const std::string teil(labelOf(kTeile, teilName).value_or(teilName));
  const bool gruppe = schritte.size() == 1 || form_.istGruppe(pfad.ohneIndizes());

  // The groups between the part and the field (a referenced group included)
  // that a reader counts: repeatable ones, and any instance but the first.
  std::vector<std::string> gruppen;
  const std::size_t ende = gruppe ? schritte.size() : schritte.size() - 1;
  for (std::size_t i = 1; i < ende; ++i) {
    const std::string gruppenPfad = pfad.ohneIndizes(i + 1);
    const bool gezaehlt = schritte[i].index != "1" || form_.istWiederholbar(gruppenPfad);
    if (gezaehlt)
      gruppen.push_back(std::string(labelOf(kGruppen, gruppenPfad).value_or(schritte[i].name)) + " " +
                        schritte[i].index);
    else if (gruppe && i + 1 == ende)
      gruppen.push_back(schritte[i].name);
  }

  FeldOrt ort;
  if (gruppe) {
    std::vector<std::string> teile{teil.empty() ? teilName : teil};
    teile.insert(teile.end(), gruppen.begin(), gruppen.end());
    ort.text = joined(teile);
    return ort;
  }
  const FeldPfad::Schritt& feld = schritte.back();
  const std::string feldText = feld.name + (feld.index == "1" ? std::string() : ", Eintrag " + feld.index);
  ort.zeile = zeileVorgabe.empty() ? form_.zeile(pfad.ohneIndizes()) : zeileVorgabe;
  ort.kennzahl = form_.kennzahl(pfad.ohneIndizes(), pfad.indizes());
  if (!ort.zeile.empty()) {
    std::vector<std::string> teile{teil};
    teile.insert(teile.end(), gruppen.begin(), gruppen.end());
    teile.push_back("Zeile " + ort.zeile + " (" + feldText + ")");
    ort.text = joined(teile);
  } else {
    std::vector<std::string> teile{teil.empty() ? teilName : teil};
    teile.insert(teile.end(), gruppen.begin(), gruppen.end());
    ort.text = feldText + " (" + joined(teile) + ")";
  }
  return ort;
}

FeldOrt FieldRenderer::ort(const std::string& referenz, const std::string& zeile) const {
  const auto pfad = pfadOf(referenz);
  if (!pfad) return {referenz, zeile, {}};
  return ortOf(*pfad, zeile);
}

std::string FieldRenderer::meldung(const std::string& roh) const {
  std::string out;
  out.reserve(roh.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = roh.find('$', pos);
    const std::size_t close = open == std::string::npos ? open : roh.find('$', open + 1);
    if (close == std::string::npos) break;
    const auto pfad = pfadOf(std::string_view(roh).substr(open + 1, close - open - 1));
    if (!pfad) {
      out.append(roh, pos, open + 1 - pos);
      pos = open + 1;
      continue;
    }
    out.append(roh, pos, open - pos).append(ortOf(*pfad, "").text);
    pos = close + 1;
  }
  out.append(roh, pos, std::string::npos);
  return out;
}

}  // namespace olva::subhost
