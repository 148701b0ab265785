#include "host/cli/Run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "host/api/PluginLoader.h"
#include "host/api/ResultCollector.h"
#include "host/print/engine/HaruEngine.h"

namespace olva::subhost {
namespace {

namespace iface = plugin2::iface;

constexpr int kErrorsFound = 610001002;
constexpr int kHintsFound = 610001003;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Datei kann nicht gelesen werden: " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
  if (!file) throw std::runtime_error("Ausgabedatei kann nicht geschrieben werden: " + path);
}

void showRegistrations(const PluginRegistry& registry, std::ostream& out) {
  if (registry.versions().size() == 3)
    out << "Versionen: " << registry.versions()[0] << " | " << registry.versions()[1] << " | "
        << registry.versions()[2] << '\n';
  for (const Registration& r : registry.registrations()) {
    out << "Dienst " << r.kind << ": " << r.getterName << " (" << r.pluginName << ")\n";
    for (const auto& [key, value] : r.information) out << "  " << key << " = " << value << '\n';
  }
}

// Creates the service of each registration and destroys it again.
void createServices(LoadedPlugin& plugin, const PluginRegistry& registry, std::ostream& out) {
  for (const Registration& r : registry.registrations()) {
    bool created = false;
    switch (r.kind) {
      case iface::kServiceSelectList: created = plugin.createService<iface::ISelectListService>(r.getterName) != nullptr; break;
      case iface::kServiceDataProcessing:
        created = plugin.createService<iface::IDravelDataProcessingService>(r.getterName) != nullptr;
        break;
      case iface::kServiceProcessingInfo:
        created = plugin.createService<iface::IProcessingInfoService>(r.getterName) != nullptr;
        break;
      case iface::kServiceSchemaResolver:
        created = plugin.createService<iface::ISchemaResolverService>(r.getterName) != nullptr;
        break;
      default: out << "Dienst " << r.kind << ": unbekannte Art\n"; continue;
    }
    out << "Dienst " << r.kind << (created ? " erzeugt" : " nicht erzeugt") << '\n';
  }
}

const char* kindName(Finding::Kind kind) {
  switch (kind) {
    case Finding::Kind::kHint: return "Hinweis";
    case Finding::Kind::kFormal: return "Formal";
    default: return "Fehler";
  }
}

// What one transfer document gave.
struct DocumentResult {
  std::string file;
  int read = 0;
  int processed = -1;  // -1: not run
  int written = -1;
  int printed = -1;  // -1: not asked for
  ResultCollector results;
  int exitCode = kExitOk;
};

void showResults(const DocumentResult& document, std::ostream& out) {
  const ResultCollector& results = document.results;
  std::map<std::string, std::vector<const Finding*>> byTicket;
  for (const Finding& f : results.findings()) byTicket[f.ticket].push_back(&f);
  for (const auto& [ticket, findings] : byTicket) {
    out << "Nutzdatenblock " << ticket << ":\n";
    for (const Finding* f : findings) {
      out << "  " << kindName(f->kind) << ' ' << (f->kind == Finding::Kind::kFormal ? f->fehlerart : f->regelNummer)
          << ' ' << f->feld << ": " << f->text << '\n';
    }
  }
  for (const HostError& e : results.hostErrors()) out << "Host-Fehler " << e.code << " (" << e.ticket << ")\n";
  for (const auto& [ticket, nummer] : results.teleNummern()) out << "TeleNummer " << nummer << " (" << ticket << ")\n";
  for (const auto& [ticket, begriff] : results.ordnungsbegriffe())
    out << "Ordnungsbegriff " << begriff << " (" << ticket << ")\n";
}

void showSummary(const DocumentResult& document, std::ostream& out) {
  const ResultCollector& r = document.results;
  const int result = document.processed >= 0 ? document.processed : document.read;
  out << "Ergebnis " << document.file << ": " << result << " (" << r.countOf(Finding::Kind::kError) << " Fehler, "
      << r.countOf(Finding::Kind::kHint) << " Hinweise, " << r.countOf(Finding::Kind::kFormal) << " formale Fehler, "
      << r.hostErrors().size() << " Host-Fehler)\n";
}

nlohmann::json toJson(const DocumentResult& document) {
  nlohmann::json findings = nlohmann::json::array();
  for (const Finding& f : document.results.findings()) {
    findings.push_back({{"art", kindName(f.kind)},
                        {"ticket", f.ticket},
                        {"regelNummer", f.regelNummer},
                        {"regelPfad", f.regelPfad},
                        {"feld", f.feld},
                        {"ersterIndex", f.ersterIndex},
                        {"letzterIndex", f.letzterIndex},
                        {"pruefung", f.pruefung},
                        {"fehlerart", f.fehlerart},
                        {"text", f.text}});
  }
  nlohmann::json hostErrors = nlohmann::json::array();
  for (const HostError& e : document.results.hostErrors()) hostErrors.push_back({{"ticket", e.ticket}, {"code", e.code}});
  nlohmann::json json = {{"datei", document.file},
                         {"lesen", document.read},
                         {"befunde", findings},
                         {"hostFehler", hostErrors},
                         {"teleNummern", document.results.teleNummern()},
                         {"ordnungsbegriffe", document.results.ordnungsbegriffe()},
                         {"exitStatus", document.exitCode}};
  if (document.processed >= 0) json["verarbeiten"] = document.processed;
  if (document.written >= 0) json["schreiben"] = document.written;
  if (document.printed >= 0) json["drucken"] = document.printed;
  return json;
}

DocumentResult checkTransfer(iface::IDravelDataProcessingService& service, const std::string& file,
                             const Options& options, std::ostream& out) {
  DocumentResult document;
  document.file = file;
  RequestOptions request = options.request;
  if (!options.pdfDirectory.empty()) {
    // One PDF per block: the document's name, with "_" and the ticket when it holds several.
    std::filesystem::create_directories(options.pdfDirectory);
    request.printRequested = true;
    request.outputPath =
        (std::filesystem::path(options.pdfDirectory) / std::filesystem::path(file).stem()).string() + ".pdf";
  }
  TransferData transfer(readFile(file), request);
  document.read = service.read(&transfer, 0);
  out << "Lesen: " << document.read << '\n';
  if (document.read != 0) {
    document.exitCode = kExitFailure;
    return document;
  }
  document.processed = service.process(&transfer, &SubstituteHost::instance().definitionen(), &document.results);
  out << "Verarbeiten: " << document.processed << '\n';
  showResults(document, out);
  if (document.processed != 0 && document.processed != kErrorsFound && document.processed != kHintsFound) {
    document.exitCode = kExitFailure;
    return document;
  }
  document.written = service.write(&transfer, 0, 0);
  out << "Schreiben: " << document.written << '\n';
  if (document.written != 0) {
    document.exitCode = kExitFailure;
    return document;
  }
  if (!options.output.empty()) writeFile(options.output, transfer.enrichedDocument());
  if (!options.pdfDirectory.empty()) {
    olva::print2::engine::HaruEngine::Einstellungen einstellungen;
    if (options.printPreview) einstellungen.druckmodus = olva::print2::kPrintModePreview;
    olva::print2::engine::leseBetriebsmodus(options.printOperatingMode, einstellungen.betriebsmodus);
    olva::print2::engine::HaruEngine engine(einstellungen);
    document.printed = service.print(&transfer, &SubstituteHost::instance().definitionen(), &engine);
    out << "Drucken: " << document.printed << " (" << transfer.getControlData()->getOutputPath() << ")\n";
    if (document.printed != 0) {
      document.exitCode = kExitFailure;
      return document;
    }
  }
  document.exitCode = document.processed == kErrorsFound ? kExitFindings : kExitOk;
  return document;
}

int checkTransfers(LoadedPlugin& plugin, const PluginRegistry& registry, const Options& options, std::ostream& out) {
  const Registration* registration = registry.find(iface::kServiceDataProcessing);
  if (registration == nullptr) throw PluginError("Das Plug-in registriert keinen Verarbeitungsdienst");
  auto service = plugin.createService<iface::IDravelDataProcessingService>(registration->getterName);
  if (!service) throw PluginError("Der Verarbeitungsdienst wurde nicht erzeugt");

  int exitCode = kExitOk;
  nlohmann::json report = {{"dokumente", nlohmann::json::array()}};
  for (const std::string& file : options.transfers) {
    out << "Transferdokument " << file << '\n';
    const DocumentResult document = checkTransfer(*service, file, options, out);
    showSummary(document, out);
    report["dokumente"].push_back(toJson(document));
    exitCode = std::max(exitCode, document.exitCode);
  }
  report["exitStatus"] = exitCode;
  if (!options.jsonReport.empty()) writeFile(options.jsonReport, report.dump(2) + "\n");
  return exitCode;
}

}  // namespace

int run(const Options& options, std::ostream& out) {
  SubstituteHost& host = SubstituteHost::instance();
  if (!options.settingsFile.empty()) host.settings().loadFile(options.settingsFile);
  for (const std::string& assignment : options.assignments) host.settings().setAssignment(assignment);
  host.applySettings();
  for (int id : options.withheldFactories) host.withholdFactory(id);

  LoadedPlugin plugin(options.plugin);
  PluginRegistry registry;
  if (!plugin.initialize(registry)) {
    out << "Initialisierung des Plug-ins gescheitert\n";
    return kExitFailure;
  }
  showRegistrations(registry, out);
  out << "Typen:";
  for (int kind : plugin.types()) out << ' ' << kind;
  out << '\n';

  if (options.transfers.empty()) {
    createServices(plugin, registry, out);
    return kExitOk;
  }
  return checkTransfers(plugin, registry, options, out);
}

}  // namespace olva::subhost
