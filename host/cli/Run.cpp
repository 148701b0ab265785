/*
 * Carries one request from parsed options to an exit code. run applies the settings and refuses
 * clashing output paths before it loads the plug-in, then initialises it into a registry that the
 * later steps read. With transfers, checkDocuments takes the processing service from that
 * registry, checks the files in order and writes the reports; without them, createServices tries
 * each registered service. Usage problems end in kExitUsage, while a PluginError leaves run as an
 * exception for the caller.
 */
#include "host/cli/Run.h"

#include <filesystem>
#include <ostream>

#include "host/api/PluginLoader.h"
#include "host/api/SubstituteHost.h"
#include "host/api/SystemErrorText.h"
#include "host/cli/ErrorTexts.h"
#include "host/cli/PluginFormFields.h"
#include "host/cli/Reports.h"
#include "host/cli/Versions.h"

namespace olva::subhost {
namespace {

namespace iface = plugin2::iface;

// The services come from the registry that initialisation filled, whereas the "Typen" line asks
// the plug-in itself through types(), so a difference between the two shows up in the output.
void showRegistrations(LoadedPlugin& plugin, const PluginRegistry& registry, std::ostream& out) {
  // The three fixed indices need exactly three entries; with another count the line is left out.
  if (registry.versions().size() == 3)
    out << "Versionen: " << registry.versions()[0] << " | " << registry.versions()[1] << " | " << registry.versions()[2]
        << '\n';
  for (const Registration& r : registry.registrations()) {
    out << "Dienst " << r.kind << ": " << r.getterName << " (" << r.pluginName << ")\n";
    for (const auto& [key, value] : r.information) out << "  " << key << " = " << value << '\n';
  }
  out << "Typen:";
  for (int kind : plugin.types()) out << ' ' << kind;
  out << '\n';
}

// Creates the service of each registration and destroys it again.
void createServices(LoadedPlugin& plugin, const PluginRegistry& registry, std::ostream& out) {
  for (const Registration& r : registry.registrations()) {
    bool created = false;
    // createService needs the interface as a template argument, so the kind known only at run time
    // is mapped to a type here. Each result is a temporary that lives just long enough for the
    // null test.
    switch (r.kind) {
      case iface::kServiceSelectList:
        created = plugin.createService<iface::ISelectListService>(r.getterName) != nullptr;
        break;
      case iface::kServiceDataProcessing:
        created = plugin.createService<iface::IDravelDataProcessingService>(r.getterName) != nullptr;
        break;
      case iface::kServiceProcessingInfo:
        created = plugin.createService<iface::IProcessingInfoService>(r.getterName) != nullptr;
        break;
      case iface::kServiceSchemaResolver:
        created = plugin.createService<iface::ISchemaResolverService>(r.getterName) != nullptr;
        break;
      // The continue belongs to the loop, not the switch, so an unknown kind skips the created/not
      // created line below.
      default: out << "Dienst " << r.kind << ": unbekannte Art\n"; continue;
    }
    out << "Dienst " << r.kind << (created ? " erzeugt" : " nicht erzeugt") << '\n';
  }
}

// The settings of the file, then those of the command line. Answers the
// warnings; throws SettingsError.
std::vector<std::string> applySettings(const Options& options) {
  SubstituteHost& host = SubstituteHost::instance();
  if (!options.settingsFile.empty()) host.settings().loadFile(options.settingsFile);
  for (const Assignment& assignment : options.assignments) {
    try {
      // A rejected assignment is rethrown with its option and text in front, and as SettingsError,
      // the type that run turns into kExitUsage.
      host.settings().setAssignment(assignment.text, assignment.option);
    } catch (const std::invalid_argument& e) {
      throw SettingsError(assignment.option + " " + assignment.text + ": " + e.what());
    }
  }
  std::vector<std::string> warnings = host.applySettings();
  // The plug-in's log lines stay off the terminal unless asked for.
  if (!host.settings().find(kSettingLogConsole)) host.log().setConsoleLevel(HostLog::kConsoleOff);
  return warnings;
}

// Uses the overload with an error_code, so a failure does not throw. A directory that already
// exists counts as success. On false the caller still checks the documents and only raises the
// exit code.
bool preparePdfDirectory(const std::string& folder, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) return true;
  err << "olva_subhost: Das PDF-Verzeichnis '" << folder
      << "' kann nicht angelegt werden: " << systemErrorText(error.value())
      << ". Die Ausdrucke dieses Laufs scheitern.\n";
  return false;
}

// Checks the transfers one after the other with a single service object. The exit code only rises
// during the loop; problems with writing the JSON file are added afterwards.
int checkDocuments(LoadedPlugin& plugin, const PluginRegistry& registry, const Options& options, std::ostream& out,
                   std::ostream& err, std::ostream& json) {
  const Registration* registration = registry.find(iface::kServiceDataProcessing);
  if (registration == nullptr) throw PluginError("Das Plug-in registriert keinen Verarbeitungsdienst");
  auto service = plugin.createService<iface::IDravelDataProcessingService>(registration->getterName);
  if (!service) throw PluginError("Der Verarbeitungsdienst des Plug-ins wurde nicht erzeugt");

  int exitCode = kExitOk;
  if (!options.pdfDirectory.empty() && !preparePdfDirectory(options.pdfDirectory, err)) exitCode = kExitFailure;

  // The form and its fallback are declared before the renderer and the reports built with it, so
  // they are destroyed after them.
  const std::unique_ptr<FormFields> pluginForm = openPluginFormFields(plugin, registry);
  const UnknownForm unknownForm;
  // The cast gives both branches the type FormFields, so the renderer receives a reference to the
  // existing object, whichever it is.
  const FieldRenderer renderer(pluginForm ? *pluginForm : static_cast<const FormFields&>(unknownForm));
  RunOutputs outputs;
  // All inputs are registered before the first check, because the checks share outputs and an
  // early document must already take later inputs into account.
  for (const std::string& file : options.transfers) outputs.protect(file);
  const CheckContext context{*service, options, outputs};
  std::vector<DocumentReport> documents;
  for (const std::string& file : options.transfers) {
    documents.emplace_back(checkDocument(context, file), renderer);
    printDocument(documents.back(), out);
    // Taking the maximum keeps the highest code: a good document after a bad one does not lower
    // it, and neither is a failed PDF directory forgotten.
    exitCode = std::max(exitCode, documents.back().result.exitCode());
  }
  if (documents.size() > 1) printTotal(documents, exitCode, out);

  // For "-" the report goes to the json stream, which is not tested here; main flushes and tests
  // standard output at the end.
  if (options.jsonReport == kStandardOutput) {
    writeJsonReport(documents, exitCode, [&json](std::string_view piece) { json.write(piece.data(), piece.size()); });
  } else if (!options.jsonReport.empty()) {
    // The claimed path can differ from the requested one, so messages use path, and a successful
    // write under another name is reported to the user.
    const std::string path = outputs.claim(options.jsonReport);
    FileOutput file(path);
    writeJsonReport(documents, exitCode, [&file](std::string_view piece) { file.write(piece); });
    // The report already contains the exit code from before this point, so a failed write shows
    // only in the returned code and the message.
    if (const auto reason = file.finish()) {
      err << "olva_subhost: " << writeFailureMessage("Der JSON-Bericht", path, *reason) << '\n';
      exitCode = kExitFailure;
    } else if (path != options.jsonReport) {
      out << renamedOutputMessage("der JSON-Bericht", options.jsonReport, path) << '\n';
    }
  }
  return exitCode;
}

}  // namespace

// The order matters: settings and withheld factories must be in place before the plug-in is loaded
// and initialised, since it may ask the host for them from then on.
int run(const Options& options, std::ostream& out, std::ostream& err, std::ostream& json) {
  SubstituteHost& host = SubstituteHost::instance();
  try {
    for (const std::string& warning : applySettings(options)) err << "olva_subhost: Warnung: " << warning << '\n';
  } catch (const SettingsError& e) {
    err << "olva_subhost: " << e.what() << '\n';
    return kExitUsage;
  }
  // Tested before the plug-in is loaded, so conflicting paths end the run before a document is
  // processed.
  if (const auto conflict =
          outputConflict({{"--output", options.output}, {"--json", options.jsonReport}}, options.transfers)) {
    err << "olva_subhost: " << *conflict << '\n';
    return kExitUsage;
  }
  for (int id : options.withheldFactories) host.withholdFactory(id);

  LoadedPlugin plugin(options.plugin);
  PluginRegistry registry;
  if (!plugin.initialize(registry)) {
    err << "olva_subhost: Das Plug-in '" << options.plugin
        << "' meldet, dass seine Initialisierung gescheitert ist; die Gründe stehen in seinem Protokoll "
           "(host.log.datei).\n";
    return kExitFailure;
  }
  // The versions come from the registry, so even this short answer needs a successful
  // initialisation first.
  if (options.version) {
    out << pluginVersionLine(options.plugin, registry);
    return kExitOk;
  }
  if (options.verbose || options.transfers.empty()) showRegistrations(plugin, registry, out);

  int exitCode = kExitOk;
  if (options.transfers.empty()) {
    createServices(plugin, registry, out);
  } else {
    exitCode = checkDocuments(plugin, registry, options, out, err, json);
  }
  // Asked last, so that log failures during the whole run are seen. It replaces whatever code the
  // documents gave.
  if (const auto failure = host.log().fileFailure()) {
    err << "olva_subhost: " << writeFailureMessage("Das Protokoll", failure->path, failure->reason) << '\n';
    exitCode = kExitFailure;
  }
  return exitCode;
}

}  // namespace olva::subhost
