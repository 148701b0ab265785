/*
 * Turns references to form fields into places a reader can find, and replaces such references
 * inside messages. A reference is either an indexed path, read by leseFeldPfad, or a unique field
 * name, which pfadOf looks up in the form. ortOf words the place from the path and the facts about
 * it. Rendering goes through kept, which stores finished places, so the const methods fill caches
 * as they work.
 */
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

// No entry and an empty label are different results: the main form has an empty label, while an
// unknown key gives nullopt and lets the caller fall back to the raw name.
template <std::size_t N>
std::optional<std::string_view> labelOf(const std::array<Label, N>& table, std::string_view key) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const Label& l) { return l.first == key; });
  if (it == table.end()) return std::nullopt;
  return it->second;
}

bool isNameCharacter(char c) {
  // The cast matters where char is signed: bytes of umlauts in UTF-8 would be negative and fail
  // the comparison with the space.
  return c != '/' && c != '[' && c != ']' && c != '$' && c != '\'' && c != '"' && static_cast<unsigned char>(c) > ' ';
}

bool isIndex(std::string_view text) {
  return text == "*" ||
         (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}


}  // namespace

std::string FeldPfad::ohneIndizes(std::size_t n) const {
  std::string pfad;
  // An n beyond the number of steps gives the whole path; "/FV[1]/A[2]" with n = 1 gives "/FV".
  for (std::size_t i = 0; i < n && i < schritte.size(); ++i) pfad += "/" + schritte[i].name;
  return pfad;
}

std::vector<int> FeldPfad::indizes() const {
  std::vector<int> out;
  out.reserve(schritte.size());
  for (const Schritt& s : schritte) {
    int value = -1;
    // Nine digits fit a 32-bit int, whereas ten could make std::stoi throw. "*" and longer numbers
    // stay -1, which keeps one entry per step.
    if (s.index != "*" && s.index.size() <= 9) value = std::stoi(s.index);
    out.push_back(value);
  }
  return out;
}

std::optional<FeldPfad> leseFeldPfad(std::string_view text) {
  FeldPfad pfad;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Each round takes one "/name[index]" and leaves pos at the next slash. "/UN/X[1]" is refused,
    // since the name would be "UN/X" and a name may not hold a slash.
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

const FieldRenderer::PfadFakten& FieldRenderer::fakten(std::string_view pfad) const {
  const auto found = fakten_.find(pfad);
  if (found != fakten_.end()) return found->second;
  const std::string key(pfad);
  PfadFakten fakten;
  fakten.gruppe = form_.istGruppe(key);
  fakten.wiederholbar = fakten.gruppe && form_.istWiederholbar(key);
  // The line is asked for fields only; for a group it stays empty.
  if (!fakten.gruppe) fakten.zeile = form_.zeile(key);
  return fakten_.emplace(key, std::move(fakten)).first->second;
}

std::optional<FeldPfad> FieldRenderer::pfadOf(std::string_view referenz) const {
  // The two forms cannot be confused: a path starts with a slash, which no name may contain.
  if (auto pfad = leseFeldPfad(referenz)) return pfad;
  // A field named by its unique name: its single instance.
  if (referenz.empty() || !std::all_of(referenz.begin(), referenz.end(), isNameCharacter)) return std::nullopt;
  std::string name(referenz);
  auto known = pfadeZuNamen_.find(name);
  // The answer is stored whatever it is, so a name the form does not know is not looked up again.
  if (known == pfadeZuNamen_.end()) known = pfadeZuNamen_.emplace(name, form_.pfadZumNamen(name)).first;
  const std::string& pfadText = known->second;
  if (pfadText.size() < 2 || pfadText[0] != '/') return std::nullopt;
  FeldPfad pfad;
  std::size_t start = 1;
  // For "/USt2A/X" the rounds give "USt2A" and "X"; start is then 9, beyond the size of 8, and the
  // loop ends.
  while (start <= pfadText.size()) {
    const std::size_t slash = std::min(pfadText.find('/', start), pfadText.size());
    pfad.schritte.push_back({pfadText.substr(start, slash - start), "1"});
    start = slash + 1;
  }
  return pfad;
}

// The path needs at least one step, which both ways through pfadOf ensure.
FeldOrt FieldRenderer::ortOf(const FeldPfad& pfad, const std::string& zeileVorgabe) const {
  const auto& schritte = pfad.schritte;
  const std::string& teilName = schritte.front().name;
  const std::string_view teil = labelOf(kTeile, teilName).value_or(teilName);
  const std::string_view kopf = teil.empty() ? std::string_view(teilName) : teil;
  const std::string ganzerPfad = pfad.ohneIndizes();
  const PfadFakten& ganz = fakten(ganzerPfad);
  // A single step names a whole part and is treated as a group whatever the form says.
  const bool gruppe = schritte.size() == 1 || ganz.gruppe;

  // The groups between the part and the field (a referenced group included)
  // that a reader counts, each after ", ": repeatable ones, and any instance
  // but the first.
  std::string gruppen;
  const std::size_t ende = gruppe ? schritte.size() : schritte.size() - 1;
  // The prefix is a length within ganzerPfad, so no string is built per step: for "/FV/A/B" it
  // starts at 3 and grows to 5, which is "/FV/A".
  std::size_t prefix = 1 + teilName.size();
  for (std::size_t i = 1; i < ende; ++i) {
    prefix += 1 + schritte[i].name.size();
    const std::string_view gruppenPfad(ganzerPfad.data(), prefix);
    if (schritte[i].index != "1" || fakten(gruppenPfad).wiederholbar)
      gruppen.append(", ").append(labelOf(kGruppen, gruppenPfad).value_or(schritte[i].name)).append(" ").append(
          schritte[i].index);
    else if (gruppe && i + 1 == ende)
      gruppen.append(", ").append(schritte[i].name);
  }

  FeldOrt ort;
  if (gruppe) {
    ort.text.append(kopf).append(gruppen);
    return ort;
  }
  const FeldPfad::Schritt& feld = schritte.back();
  std::string feldText = feld.name;
  if (feld.index != "1") feldText.append(", Eintrag ").append(feld.index);
  // A line given by the caller wins over the one from the form.
  ort.zeile = zeileVorgabe.empty() ? ganz.zeile : zeileVorgabe;
  ort.kennzahl = form_.kennzahl(ganzerPfad, pfad.indizes());
  if (!ort.zeile.empty()) {
    ort.text.append(teil).append(gruppen).append(", Zeile ").append(ort.zeile).append(" (").append(feldText).append(")");
    // With an empty part name the text starts with the separator, as in ", Zeile 20 (X)"; removing
    // two characters leaves "Zeile 20 (X)".
    if (teil.empty()) ort.text.erase(0, 2);  // the main form goes without a name
  } else {
    // Without a line the field comes first, and kopf supplies the raw name for the main form, as
    // in "X (USt2A)".
    ort.text.append(feldText).append(" (").append(kopf).append(gruppen).append(")");
  }
  return ort;
}

const FieldRenderer::Gerendert& FieldRenderer::kept(std::string_view referenz, const std::string& zeile) const {
  std::string key;
  key.reserve(referenz.size() + 1 + zeile.size());
  // The newline keeps reference "a" with line "b1" apart from "ab" with line "1".
  key.append(referenz).append(1, '\n').append(zeile);
  const auto found = orte_.find(key);
  if (found != orte_.end()) return found->second;
  // Dropped between renderings only, so that no reference handed out dangles.
  if (orte_.size() >= kMaxKept) orte_.clear();
  if (fakten_.size() >= kMaxKept) fakten_.clear();
  if (pfadeZuNamen_.size() >= kMaxKept) pfadeZuNamen_.clear();
  const auto pfad = pfadOf(referenz);
  // Text that is no reference is stored as well, unchanged and marked as such, so that meldung can
  // tell it from a real place.
  Gerendert gerendert{pfad ? ortOf(*pfad, zeile) : FeldOrt{std::string(referenz), zeile, {}}, pfad.has_value()};
  return orte_.emplace(std::move(key), std::move(gerendert)).first->second;
}

FeldOrt FieldRenderer::ort(const std::string& referenz, const std::string& zeile) const {
  return kept(referenz, zeile).ort;
}

std::string FieldRenderer::meldung(const std::string& roh) const {
  std::string out;
  out.reserve(roh.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = roh.find('$', pos);
    const std::size_t close = open == std::string::npos ? open : roh.find('$', open + 1);
    if (close == std::string::npos) break;
    const std::string_view referenz = std::string_view(roh).substr(open + 1, close - open - 1);
    const Gerendert& gerendert = kept(referenz, "");
    // Only the first "$" is copied, so the second may still open a reference. In "5 $ und
    // $/UN[1]/X[1]$" the text " und " is refused, and the path behind it is found in the next
    // round.
    if (!gerendert.verweis) {
      out.append(roh, pos, open + 1 - pos);
      pos = open + 1;
      continue;
    }
    out.append(roh, pos, open - pos).append(gerendert.ort.text);
    pos = close + 1;
  }
  // Copies the rest, including a "$" that has no partner.
  out.append(roh, pos, std::string::npos);
  return out;
}

}  // namespace olva::subhost
