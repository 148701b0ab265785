/*
 * Builds the output text in one pass from left to right, copying plain text and inserting variable
 * values. Values registered through merkeVorlagentext are expanded recursively into the same
 * result, so a gap at any depth clears the one vollstaendig flag. Registration must therefore
 * precede the replacement.
 */
#include "host/print/engine/Ersetzung.h"

namespace olva::print2::engine {

namespace {

constexpr int kMaxTiefe = 4;

}  // namespace

void Ersetzung::merkeVorlagentext(const std::string& name, const std::string& text) {
  // Text without "${" has nothing to replace, so it needs no entry.
  if (text.find("${") != std::string::npos) vorlagentexte_[name].insert(text);
}

bool Ersetzung::istVorlagentext(const std::string& name, const std::string& wert) const {
  const auto it = vorlagentexte_.find(name);
  return it != vorlagentexte_.end() && it->second.count(wert) != 0;
}

Ersetzung::Ergebnis Ersetzung::ersetze(const std::string& text, const FormatStateVariables* speicher) const {
  Ergebnis ergebnis;
  ergebnis.text.reserve(text.size());
  ersetze(text, speicher, 0, ergebnis);
  return ergebnis;
}

void Ersetzung::ersetze(const std::string& text, const FormatStateVariables* speicher, int tiefe,
                        Ergebnis& ergebnis) const {
  std::size_t pos = 0;
  for (;;) {
    const std::size_t anfang = text.find("${", pos);
    const std::size_t ende = anfang == std::string::npos ? anfang : text.find('}', anfang);
    // An opening "${" without a closing brace ends the loop and is printed as it stands.
    if (ende == std::string::npos) break;
    ergebnis.text.append(text, pos, anfang - pos);
    // In "a${x}b" anfang is 1 and ende 4, so the name is the one character at 3, and copying goes
    // on at 5.
    const std::string name = text.substr(anfang + 2, ende - anfang - 2);
    std::string wert;
    if (speicher == nullptr || !speicher->getAsText(name, wert) || wert.empty()) ergebnis.vollstaendig = false;
    // Compares the current value, so a variable overwritten with other text is no longer a
    // template. The depth limit stops texts that name themselves: at depth 4 the value is inserted
    // unexpanded.
    if (tiefe < kMaxTiefe && istVorlagentext(name, wert)) {
      ersetze(wert, speicher, tiefe + 1, ergebnis);
    } else {
      ergebnis.text += wert;
    }
    pos = ende + 1;
  }
  ergebnis.text.append(text, pos, std::string::npos);
}

}  // namespace olva::print2::engine
