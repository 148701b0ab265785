#include "host/cli/Run.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include "host/api/PluginLoader.h"
#include "host/api/ResultCollector.h"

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

void showResults(const ResultCollector& results, std::ostream& out) {
  for (const HostError& e : results.hostErrors()) out << "Host-Fehler " << e.code << " (" << e.ticket << ")\n";
  for (const Finding& f : results.findings()) {
    const char* kind = f.kind == Finding::Kind::kHint ? "Hinweis" : f.kind == Finding::Kind::kFormal ? "Formal" : "Fehler";
    out << kind << ' ' << f.regelNummer << ' ' << f.feld << ": " << f.text << '\n';
  }
  for (const auto& [ticket, nummer] : results.teleNummern()) out << "TeleNummer " << nummer << " (" << ticket << ")\n";
  for (const auto& [ticket, begriff] : results.ordnungsbegriffe())
    out << "Ordnungsbegriff " << begriff << " (" << ticket << ")\n";
}

int checkTransfer(LoadedPlugin& plugin, const PluginRegistry& registry, const Options& options, std::ostream& out) {
  const Registration* registration = registry.find(iface::kServiceDataProcessing);
  if (registration == nullptr) throw PluginError("Das Plug-in registriert keinen Verarbeitungsdienst");
  auto service = plugin.createService<iface::IDravelDataProcessingService>(registration->getterName);
  if (!service) throw PluginError("Der Verarbeitungsdienst wurde nicht erzeugt");

  TransferData transfer(readFile(options.transfer), options.request);
  const int read = service->read(&transfer, 0);
  out << "Lesen: " << read << '\n';
  if (read != 0) return kExitFailure;

  ResultCollector results;
  const int processed = service->process(&transfer, &SubstituteHost::instance().definitionen(), &results);
  out << "Verarbeiten: " << processed << '\n';
  showResults(results, out);
  if (processed != 0 && processed != kErrorsFound && processed != kHintsFound) return kExitFailure;

  const int written = service->write(&transfer, 0, 0);
  out << "Schreiben: " << written << '\n';
  if (written != 0) return kExitFailure;
  if (!options.output.empty()) {
    std::ofstream file(options.output, std::ios::binary);
    file << transfer.writtenXml();
    if (!file) throw std::runtime_error("Ausgabedatei kann nicht geschrieben werden: " + options.output);
  }
  return processed == kErrorsFound ? kExitFindings : kExitOk;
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

  if (options.transfer.empty()) {
    createServices(plugin, registry, out);
    return kExitOk;
  }
  return checkTransfer(plugin, registry, options, out);
}

}  // namespace olva::subhost
