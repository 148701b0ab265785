/*
 * Renders checked documents as text for people and as JSON for programs. The text goes straight to
 * a stream: step codes, then results grouped by block ticket, then a summary line. The JSON is
 * built in small values, each dumped and indented on its own and passed to a sink, so that
 * findings need not be held together. Both forms read findings one at a time from the result's
 * list and render them through the document's renderer.
 */
#include "host/cli/Reports.h"

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "host/cli/ResultCodes.h"

namespace olva::subhost {
namespace {

using Json = nlohmann::ordered_json;

// The step's line, and under it why it failed.
void printStep(std::ostream& out, const DocumentResult& d, Step step, const char* name,
               const std::optional<std::int32_t>& code, const std::string& where = "") {
  // A step without a code did not report anything and gets no line, not even its reasons.
  if (!code) return;
  out << "  " << name << ": " << codeWithMeaning(*code) << where << '\n';
  for (const std::string& reason : d.reasonsOf(step)) out << "    " << reason << '\n';
}

std::string filesText(const char* label, const std::vector<std::string>& files) {
  if (files.empty()) return {};
  std::string text = std::string(" – ") + label + ": ";
  // Label "PDF" with a.pdf and b.pdf gives " – PDF: a.pdf, b.pdf"; an empty list gives no text at
  // all, so callers can append the result unconditionally.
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
std::set<std::string> ticketsOf(const DocumentReport& document,
                                const std::map<std::string, std::vector<std::size_t>>& findings) {
  const ResultCollector& r = document.result.results;
  // A set, because one ticket can occur in several sources but must head only one section. Its
  // order is that of the strings, so the empty ticket comes first.
  std::set<std::string> tickets;
  for (const auto& entry : findings) tickets.insert(entry.first);
  for (const HostError& e : r.hostErrors()) tickets.insert(e.ticket);
  for (const auto& entry : r.teleNummern()) tickets.insert(entry.first);
  for (const auto& entry : r.ordnungsbegriffe()) tickets.insert(entry.first);
  return tickets;
}

void printBlocks(const DocumentReport& document, std::ostream& out) {
  const ResultCollector& r = document.result.results;
  // Each block's findings and host errors gathered once, not searched per block.
  const std::map<std::string, std::vector<std::size_t>> findings = r.findings().positionsByTicket();
  std::map<std::string, std::vector<const HostError*>> hostErrors;
  for (const HostError& e : r.hostErrors()) hostErrors[e.ticket].push_back(&e);
  // One object is reused for all reads, and each read must finish being printed before the next
  // overwrites it.
  Finding finding;
  for (const std::string& ticket : ticketsOf(document, findings)) {
    out << "  Nutzdatenblock " << (ticket.empty() ? "(ohne Ticket)" : ticket) << ":\n";
    // A ticket may come from any one of the sources, so each lookup can miss.
    if (const auto it = findings.find(ticket); it != findings.end()) {
      for (const std::size_t i : it->second) {
        r.findings().read(i, finding);
        printFinding(viewOf(finding, *document.renderer), out);
      }
    }
    if (const auto it = hostErrors.find(ticket); it != hostErrors.end()) {
      for (const HostError* e : it->second) out << "    Host-Fehler " << codeWithMeaning(e->code) << '\n';
    }
    // An entry with an empty number is still shown, as "(leer)", which tells it apart from a block
    // with no entry.
    if (const auto it = r.teleNummern().find(ticket); it != r.teleNummern().end())
      out << "    TeleNummer: " << (it->second.empty() ? "(leer)" : it->second) << '\n';
    if (const auto it = r.ordnungsbegriffe().find(ticket); it != r.ordnungsbegriffe().end())
      out << "    Ordnungsbegriff: " << (it->second.empty() ? "(leer)" : it->second) << '\n';
  }
}

Json step(const DocumentResult& d, Step which, const std::optional<std::int32_t>& code) {
  // A step without a code becomes JSON null, so its key stays in the report.
  if (!code) return nullptr;
  return Json{{"code", *code}, {"bedeutung", codeMeaning(*code)}, {"gruende", d.reasonsOf(which)}};
}

Json textOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

Json findingJson(const FindingView& f) {
  // Started as an array so that a finding without context gives [] and not null.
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

// The members of a document before and after its findings.
Json documentHead(const DocumentReport& document) {
  const DocumentResult& d = document.result;
  Json output = step(d, Step::kAusgabe, d.output);
  // Only added when the step has a code: assigning a key to a null value would silently turn it
  // into an object, and the step would no longer read as null. The print step below is guarded for
  // the same reason.
  if (d.output) output["datei"] = d.outputFile;
  Json print = step(d, Step::kDrucken, d.printed);
  if (d.printed) {
    print["dateien"] = d.pdfFiles;
    print["nichtGeschrieben"] = d.failedPdfFiles;
  }
  return {{"datei", d.file},
          {"lesen", step(d, Step::kLesen, d.read)},
          {"verarbeiten", step(d, Step::kVerarbeiten, d.processed)},
          {"schreiben", step(d, Step::kSchreiben, d.written)},
          {"ausgabe", output},
          {"drucken", print},
          {"ergebnis", Json{{"code", d.resultCode()}, {"bedeutung", codeMeaning(d.resultCode())}}},
          {"exitStatus", d.exitCode()},
          {"anzahl",
           {{"fehler", document.counts.fehler},
            {"hinweise", document.counts.hinweise},
            {"formaleFehler", document.counts.formaleFehler},
            {"hostFehler", document.counts.hostFehler}}}};
}

Json documentTail(const DocumentReport& document) {
  const DocumentResult& d = document.result;
  Json hostErrors = Json::array();
  for (const HostError& e : d.results.hostErrors())
    hostErrors.push_back({{"ticket", e.ticket}, {"code", e.code}, {"bedeutung", codeMeaning(e.code)}});
  // Null only when both name and id are empty; if one is present, the other is written as an empty
  // string.
  const Json empfaenger = d.empfaenger.empty() && d.empfaengerId.empty()
                              ? Json(nullptr)
                              : Json{{"empfaenger", d.empfaenger}, {"id", d.empfaengerId}};
  return {{"hostFehler", hostErrors},
          {"teleNummern", d.results.teleNummern()},
          {"ordnungsbegriffe", d.results.ordnungsbegriffe()},
          {"empfaenger", empfaenger},
          {"meldungen", d.messages}};
}

// Writes as Json::dump with an indent of 2 would at this depth of
// indentation: a value on its own, its lines after the first moved right.
// Its strings hold no raw line feed, so every one is a line break.
class PrettyJson {
 public:
  explicit PrettyJson(const TextSink& sink) : sink_(sink) {}

  void text(std::string_view piece) { sink_(piece); }
  void indent(std::size_t width) { sink_(std::string(width, ' ')); }
  void value(const Json& v, std::size_t width) {
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw and leave a report half written.
    const std::string dumped = v.dump(2, ' ', false, Json::error_handler_t::replace);
    std::string moved;
    moved.reserve(dumped.size());
    for (const char c : dumped) {
      moved.push_back(c);
      // The first line gets no indent because it follows a key or an indent already written. At
      // width 4, an object with one member has that member at 6 spaces and its closing brace at 4.
      if (c == '\n') moved.append(width, ' ');
    }
    sink_(moved);
  }
  void key(const std::string& name, std::size_t width) {
    indent(width);
    // The name goes through the JSON dump to be quoted and escaped.
    value(Json(name), 0);
    text(": ");
  }
  // Every member of the object, each followed by a comma unless the object
  // ends behind the last.
  void members(const Json& object, std::size_t width, bool last) {
    std::size_t left = object.size();
    for (const auto& [name, member] : object.items()) {
      key(name, width);
      value(member, width);
      // Counted down to find the last member: with two members and last set, the first ends in a
      // comma and the second does not. With last unset both end in a comma, and the caller must
      // write another member.
      text(--left == 0 && last ? "\n" : ",\n");
    }
  }

 private:
  // Held by reference, so the sink must outlive this writer.
  const TextSink& sink_;
};

void writeFindings(PrettyJson& json, const DocumentReport& document, std::size_t width) {
  const FindingList& findings = document.result.results.findings();
  json.key("befunde", width);
  if (findings.empty()) {
    // The comma is right even for an empty list, since the tail members always follow.
    json.text("[],\n");
    return;
  }
  json.text("[\n");
  Finding finding;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    findings.read(i, finding);
    json.indent(width + 2);
    // The extra 2 matches the indent just written, so the finding's closing brace lines up with
    // its opening one.
    json.value(findingJson(viewOf(finding, *document.renderer)), width + 2);
    json.text(i + 1 < findings.size() ? ",\n" : "\n");
  }
  json.indent(width);
  json.text("],\n");
}

void writeDocument(PrettyJson& json, const DocumentReport& document, std::size_t width) {
  json.text("{\n");
  // Head, findings and tail form one object. Only the tail is marked as last, so changing this
  // order means moving that flag too.
  json.members(documentHead(document), width + 2, false);
  writeFindings(json, document, width + 2);
  json.members(documentTail(document), width + 2, true);
  json.indent(width);
  json.text("}");
}

}  // namespace

// The counts are taken from the member result, not from the parameter, which has been moved from
// by then. This relies on result being declared before counts. The renderer is kept as a pointer
// and must outlive the report.
DocumentReport::DocumentReport(DocumentResult documentResult, const FieldRenderer& fieldRenderer)
    : result(std::move(documentResult)), renderer(&fieldRenderer), counts(countsOf(result.results)) {}

void printDocument(const DocumentReport& document, std::ostream& out) {
  const DocumentResult& d = document.result;
  out << "Transferdokument " << d.file << '\n';
  printStep(out, d, Step::kLesen, "Lesen", d.read);
  printStep(out, d, Step::kVerarbeiten, "Verarbeiten", d.processed);
  printBlocks(document, out);
  if (!d.empfaenger.empty() || !d.empfaengerId.empty())
    out << "  Empfänger: " << d.empfaenger << " (Id " << d.empfaengerId << ")\n";
  printStep(out, d, Step::kSchreiben, "Schreiben", d.written);
  printStep(out, d, Step::kAusgabe, "Ausgabe", d.output, filesText("Datei", {d.outputFile}));
  // Both lists can appear on the same line, and an empty one adds nothing.
  printStep(out, d, Step::kDrucken, "Drucken", d.printed,
            filesText("PDF", d.pdfFiles) + filesText("PDF nicht geschrieben", d.failedPdfFiles));
  for (const std::string& message : d.messages) out << "  " << message << '\n';
  const FindingCounts& c = document.counts;
  out << "Ergebnis " << d.file << ": " << codeWithMeaning(d.resultCode()) << "; ";
  // The counts of a document that was not checked would read as a clean one.
  if (!d.checked()) out << "nicht geprüft; ";
  out << c.fehler << " Fehler, " << c.hinweise << " Hinweise, " << c.formaleFehler << " formale Fehler, "
      << c.hostFehler << " Host-Fehler\n";
}

void printTotal(const std::vector<DocumentReport>& documents, int exitCode, std::ostream& out) {
  std::map<int, int> byExit;
  for (const DocumentReport& d : documents) ++byExit[d.result.exitCode()];
  // Reading byExit with [] creates a zero for an exit status that no document had, so all three
  // numbers can be printed without a check. One document gives "1 Transferdokument", two give "2
  // Transferdokumente".
  out << "Gesamt: " << documents.size() << " Transferdokument" << (documents.size() == 1 ? "" : "e") << ", "
      << byExit[kExitOk] << " ohne Fehler, " << byExit[kExitFindings] << " mit Fehlern, " << byExit[kExitFailure]
      << " nicht vollständig verarbeitet; Exit-Status " << exitCode << '\n';
}

void writeJsonReport(const std::vector<DocumentReport>& documents, int exitCode, const TextSink& sink) {
  PrettyJson json(sink);
  json.text("{\n");
  json.key("dokumente", 2);
  // Handled apart so that an empty list is written as [] on one line, the way dump would do it.
  if (documents.empty()) {
    json.text("[]");
  } else {
    json.text("[\n");
    for (std::size_t i = 0; i < documents.size(); ++i) {
      json.indent(4);
      writeDocument(json, documents[i], 4);
      json.text(i + 1 < documents.size() ? ",\n" : "\n");
    }
    json.indent(2);
    json.text("]");
  }
  json.text(",\n");
  // The exit status closes the outer object, hence no comma after it.
  json.members(Json{{"exitStatus", exitCode}}, 2, true);
  json.text("}\n");
}

}  // namespace olva::subhost
