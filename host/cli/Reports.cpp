#include "host/cli/Reports.h"

#include <map>
#include <ostream>
#include <set>

#include "host/cli/ResultCodes.h"

namespace olva::subhost {
namespace {

using Json = nlohmann::ordered_json;

void printStep(std::ostream& out, const char* name, const std::optional<std::int32_t>& code,
               const std::string& where = "") {
  if (!code) return;
  out << "  " << name << ": " << codeWithMeaning(*code) << where << '\n';
}

std::string filesText(const char* label, const std::vector<std::string>& files) {
  if (files.empty()) return {};
  std::string text = std::string(" – ") + label + ": ";
  for (std::size_t i = 0; i < files.size(); ++i) text += (i > 0 ? ", " : "") + files[i];
  return text;
}

void printFinding(const FindingView& f, std::ostream& out) {
  out << "    " << artName(f.art);
  if (!f.regel.empty()) out << ' ' << f.regel;
  if (!f.ort.text.empty()) out << " – " << f.ort.text;
  if (!f.ort.kennzahl.empty()) out << ", Kz " << f.ort.kennzahl;
  out << ": " << f.meldung << '\n';
}

// Tickets of every block something was reported for, in order.
std::set<std::string> ticketsOf(const DocumentReport& document) {
  const ResultCollector& r = document.result.results;
  std::set<std::string> tickets;
  for (const FindingView& f : document.findings) tickets.insert(f.ticket);
  for (const HostError& e : r.hostErrors()) tickets.insert(e.ticket);
  for (const auto& entry : r.teleNummern()) tickets.insert(entry.first);
  for (const auto& entry : r.ordnungsbegriffe()) tickets.insert(entry.first);
  return tickets;
}

void printBlocks(const DocumentReport& document, std::ostream& out) {
  const ResultCollector& r = document.result.results;
  for (const std::string& ticket : ticketsOf(document)) {
    out << "  Nutzdatenblock " << (ticket.empty() ? "(ohne Ticket)" : ticket) << ":\n";
    for (const FindingView& f : document.findings)
      if (f.ticket == ticket) printFinding(f, out);
    for (const HostError& e : r.hostErrors())
      if (e.ticket == ticket) out << "    Host-Fehler " << codeWithMeaning(e.code) << '\n';
    if (const auto it = r.teleNummern().find(ticket); it != r.teleNummern().end())
      out << "    TeleNummer: " << (it->second.empty() ? "(leer)" : it->second) << '\n';
    if (const auto it = r.ordnungsbegriffe().find(ticket); it != r.ordnungsbegriffe().end())
      out << "    Ordnungsbegriff: " << (it->second.empty() ? "(leer)" : it->second) << '\n';
  }
}

Json step(const std::optional<std::int32_t>& code) {
  if (!code) return nullptr;
  return Json{{"code", *code}, {"bedeutung", codeMeaning(*code)}};
}

Json textOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

Json findingJson(const FindingView& f) {
  Json kontext = Json::array();
  for (const auto& [name, wert] : f.kontext) kontext.push_back({{"name", name}, {"wert", wert}});
  return {{"art", artName(f.art)},
          {"regel", f.regel},
          {"regelPfad", textOrNull(f.regelPfad)},
          {"feld", textOrNull(f.feld)},
          {"ort", textOrNull(f.ort.text)},
          {"zeile", textOrNull(f.ort.zeile)},
          {"kennzahl", textOrNull(f.ort.kennzahl)},
          {"indizes",
           {{"erster", textOrNull(f.ersterIndex)},
            {"letzter", textOrNull(f.letzterIndex)},
            {"start", textOrNull(f.startIndex)}}},
          {"kontext", kontext},
          {"privateKennnummer", textOrNull(f.privateKennnummer)},
          {"meldung", f.meldung},
          {"meldungRoh", f.meldungRoh},
          {"ticket", f.ticket}};
}

Json documentJson(const DocumentReport& document) {
  const DocumentResult& d = document.result;
  Json findings = Json::array();
  for (const FindingView& f : document.findings) findings.push_back(findingJson(f));
  Json hostErrors = Json::array();
  for (const HostError& e : d.results.hostErrors())
    hostErrors.push_back({{"ticket", e.ticket}, {"code", e.code}, {"bedeutung", codeMeaning(e.code)}});
  Json output = step(d.output);
  if (d.output) output["datei"] = d.outputFile;
  Json print = step(d.printed);
  if (d.printed) print["dateien"] = d.pdfFiles;
  const Json empfaenger = d.empfaenger.empty() && d.empfaengerId.empty()
                              ? Json(nullptr)
                              : Json{{"empfaenger", d.empfaenger}, {"id", d.empfaengerId}};
  return {{"datei", d.file},
          {"lesen", step(d.read)},
          {"verarbeiten", step(d.processed)},
          {"schreiben", step(d.written)},
          {"ausgabe", output},
          {"drucken", print},
          {"ergebnis", step(d.resultCode())},
          {"exitStatus", d.exitCode()},
          {"anzahl",
           {{"fehler", document.counts.fehler},
            {"hinweise", document.counts.hinweise},
            {"formaleFehler", document.counts.formaleFehler},
            {"hostFehler", document.counts.hostFehler}}},
          {"befunde", findings},
          {"hostFehler", hostErrors},
          {"teleNummern", d.results.teleNummern()},
          {"ordnungsbegriffe", d.results.ordnungsbegriffe()},
          {"empfaenger", empfaenger},
          {"meldungen", d.messages}};
}

}  // namespace

DocumentReport::DocumentReport(DocumentResult documentResult, const FieldRenderer& renderer)
    : result(std::move(documentResult)),
      findings(viewsOf(result.results, renderer)),
      counts(countsOf(findings, result.results.hostErrors().size())) {}

void printDocument(const DocumentReport& document, std::ostream& out) {
  const DocumentResult& d = document.result;
  out << "Transferdokument " << d.file << '\n';
  printStep(out, "Lesen", d.read);
  printStep(out, "Verarbeiten", d.processed);
  printBlocks(document, out);
  if (!d.empfaenger.empty() || !d.empfaengerId.empty())
    out << "  Empfänger: " << d.empfaenger << " (Id " << d.empfaengerId << ")\n";
  printStep(out, "Schreiben", d.written);
  printStep(out, "Ausgabe", d.output, filesText("Datei", {d.outputFile}));
  printStep(out, "Drucken", d.printed, filesText("PDF", d.pdfFiles));
  for (const std::string& message : d.messages) out << "  " << message << '\n';
  const FindingCounts& c = document.counts;
  out << "Ergebnis " << d.file << ": " << codeWithMeaning(d.resultCode()) << "; " << c.fehler << " Fehler, "
      << c.hinweise << " Hinweise, " << c.formaleFehler << " formale Fehler, " << c.hostFehler << " Host-Fehler\n";
}

void printTotal(const std::vector<DocumentReport>& documents, int exitCode, std::ostream& out) {
  std::map<int, int> byExit;
  for (const DocumentReport& d : documents) ++byExit[d.result.exitCode()];
  out << "Gesamt: " << documents.size() << " Transferdokument" << (documents.size() == 1 ? "" : "e") << ", "
      << byExit[kExitOk] << " ohne Fehler, " << byExit[kExitFindings] << " mit Fehlern, " << byExit[kExitFailure]
      << " nicht vollständig verarbeitet; Exit-Status " << exitCode << '\n';
}

Json jsonReport(const std::vector<DocumentReport>& documents, int exitCode) {
  Json list = Json::array();
  for (const DocumentReport& d : documents) list.push_back(documentJson(d));
  return {{"dokumente", list}, {"exitStatus", exitCode}};
}

}  // namespace olva::subhost
