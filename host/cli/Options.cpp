#include "host/cli/Options.h"

#include <charconv>
#include <stdexcept>

namespace olva::subhost {

const char* const kUsage =
    "Aufruf: olva_subhost --plugin DATEI [Optionen]\n"
    "  --plugin DATEI          Plug-in (Shared Object), das geladen wird\n"
    "  --settings DATEI        Einstellungen (Zeilen 'schluessel = wert')\n"
    "  --set SCHLUESSEL=WERT   einzelne Einstellung, auch mehrfach\n"
    "  --transfer DATEI        Transferdokument lesen, verarbeiten und schreiben\n"
    "  --output DATEI          geschriebene Nutzdatenbloecke in diese Datei\n"
    "  --testfall              Testfall (sonst Echtfall)\n"
    "  --ohne-hinweise         nur Fehlerregeln pruefen\n"
    "  --authentifiziert       authentifizierte Uebermittlung\n"
    "  --hersteller-id ID      Hersteller-ID der Uebermittlung\n"
    "  --testmerker TEXT       Testmerker der Uebermittlung\n"
    "  --ohne-factory ID       die Factory mit dieser Nummer nicht anbieten, auch mehrfach\n"
    "  --help                  diese Hilfe\n"
    "Eigene Einstellungen: host.log.datei, host.log.level, host.finanzaemter (CSV bufa,land,name).\n";

namespace {

int toInt(const std::string& option, const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    throw std::invalid_argument(option + " erwartet eine Zahl: " + text);
  return value;
}

}  // namespace

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " erwartet einen Wert");
      return argv[++i];
    };
    if (arg == "--plugin") options.plugin = value();
    else if (arg == "--settings") options.settingsFile = value();
    else if (arg == "--set") options.assignments.push_back(value());
    else if (arg == "--transfer") options.transfer = value();
    else if (arg == "--output") options.output = value();
    else if (arg == "--testfall") options.request.testCase = true;
    else if (arg == "--ohne-hinweise") options.request.hintRun = false;
    else if (arg == "--authentifiziert") options.request.authenticated = true;
    else if (arg == "--hersteller-id") options.request.herstellerId = value();
    else if (arg == "--testmerker") options.request.testmerker = value();
    else if (arg == "--ohne-factory") options.withheldFactories.push_back(toInt(arg, value()));
    else if (arg == "--help") options.help = true;
    else throw std::invalid_argument("Unbekannte Option: " + arg);
  }
  if (!options.help && options.plugin.empty()) throw std::invalid_argument("--plugin fehlt");
  return options;
}

}  // namespace olva::subhost
