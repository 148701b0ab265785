#include "host/cli/Options.h"

#include <charconv>
#include <stdexcept>

namespace olva::subhost {
namespace {

constexpr const char* kUsageHead =
    "Aufruf: olva_subhost [Optionen] [TRANSFERDOKUMENT ...]\n"
    "Prüft Transferdokumente durch das Plug-in wie ein Host: laden, initialisieren, Dienste erzeugen,\n"
    "lesen, verarbeiten, schreiben, drucken. Ausgegeben werden je Transferdokument die Ergebniscodes mit\n"
    "ihrer Bedeutung, je Nutzdatenblock die Befunde (Art, Regelnummer oder Schlüssel der formalen Prüfung,\n"
    "Zeile und Feld, Meldung) und eine Zusammenfassung. Jedes Dokument wird geprüft, auch wenn ein anderes\n"
    "nicht gelesen werden kann. Ohne Transferdokument werden die Registrierungen gezeigt und die Dienste erzeugt.\n"
    "  --plugin DATEI          Plug-in (Shared Object), das geladen wird\n"
    "  --settings DATEI        Einstellungen (Zeilen 'schluessel = wert', '#' beginnt einen Kommentar)\n"
    "  --set SCHLUESSEL=WERT   einzelne Einstellung, auch mehrfach (überschreibt die Einstellungsdatei)\n"
    "  --transfer DATEI        Transferdokument prüfen, auch mehrfach (wie ein freies Argument)\n"
    "  --output DATEI          angereichertes Transferdokument in diese Datei; bei mehreren Dokumenten\n"
    "                          erhält jedes weitere einen eigenen Namen (DATEI_2.xml, DATEI_3.xml, ...)\n"
    "  --json DATEI            Bericht maschinenlesbar (JSON) in diese Datei\n"
    "  --pdf VERZEICHNIS       druckt jeden Nutzdatenblock als PDF in dieses Verzeichnis (Name des Dokuments,\n"
    "                          bei mehreren Blöcken mit '_' und Ticket; ein in diesem Lauf schon geschriebener\n"
    "                          Name erhält '_2', '_3', ...)\n"
    "  --vorschau              Vorschau drucken (sonst endgültiger Druck)\n"
    "  --betriebsmodus MODUS   Betriebsmodus des Drucks: client (Standard) oder unbekannt\n"
    "  --testfall              Testfall (sonst Echtfall)\n"
    "  --testdatum DATUM       Test-Datum JJJJMMTThhmmss für die Regeln (nur im Testfall)\n"
    "  --ohne-hinweise         kein Hinweislauf: nur Fehlerregeln prüfen\n"
    "  --trace STUFE           Trace-Stufe der Regel-Laufzeit (0 aus)\n"
    "  --authentifiziert       authentifizierte Übermittlung\n"
    "  --hersteller-id ID      Hersteller-ID der Übermittlung\n"
    "  --testmerker TEXT       Testmerker der Übermittlung\n"
    "  --ohne-factory ID       die Factory mit dieser Nummer nicht anbieten, auch mehrfach\n"
    "  --log STUFE             Protokollzeilen des Plug-ins ab dieser Stufe (0 bis 4) auch auf die\n"
    "                          Standardfehlerausgabe (wie host.log.konsole)\n"
    "  --verbose               auch die Registrierungen des Plug-ins und die erzeugten Dienste zeigen\n"
    "  --help                  diese Hilfe\n"
    "Exit-Status: 0 keine Fehler gefunden, 1 Fehler gefunden, 2 Verarbeitung oder eine Ausgabe gescheitert,\n"
    "64 falscher Aufruf oder ungültige Einstellung.\n"
    "Einstellungen (--settings oder --set):\n";

int toInt(const std::string& option, const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    throw std::invalid_argument(option + " erwartet eine ganze Zahl, nicht '" + text + "'");
  return value;
}

}  // namespace

std::string usage() {
  std::string text = kUsageHead;
  for (const KnownSetting& setting : knownSettings()) {
    text += "  ";
    text += setting.key;
    text += "\n      ";
    text += setting.description;
    text += '\n';
  }
  return text;
}

Options parseOptions(int argc, char** argv, const std::string& defaultPlugin) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " erwartet einen Wert");
      return argv[++i];
    };
    const auto level = [&](const char* key) {
      const std::string text = value();
      toInt(arg, text);
      options.assignments.push_back({std::string(key) + "=" + text, arg});
    };
    if (arg == "--plugin") options.plugin = value();
    else if (arg == "--settings") options.settingsFile = value();
    else if (arg == "--set") options.assignments.push_back({value(), arg});
    else if (arg == "--transfer") options.transfers.push_back(value());
    else if (arg == "--output") options.output = value();
    else if (arg == "--json") options.jsonReport = value();
    else if (arg == "--pdf") options.pdfDirectory = value();
    else if (arg == "--vorschau") options.engine.druckmodus = print2::kPrintModePreview;
    else if (arg == "--betriebsmodus") {
      const std::string modus = value();
      if ((modus != "client" && modus != "unbekannt") ||
          !print2::engine::leseBetriebsmodus(modus, options.engine.betriebsmodus))
        throw std::invalid_argument("--betriebsmodus erwartet client oder unbekannt, nicht '" + modus + "'");
    }
    else if (arg == "--testfall") options.request.testCase = true;
    else if (arg == "--testdatum") options.assignments.push_back({std::string(kSettingTestDatum) + "=" + value(), arg});
    else if (arg == "--ohne-hinweise") options.request.hintRun = false;
    else if (arg == "--trace") level(kSettingTraceLevel);
    else if (arg == "--log") level(kSettingLogConsole);
    else if (arg == "--authentifiziert") options.request.authenticated = true;
    else if (arg == "--hersteller-id") options.request.herstellerId = value();
    else if (arg == "--testmerker") options.request.testmerker = value();
    else if (arg == "--ohne-factory") options.withheldFactories.push_back(toInt(arg, value()));
    else if (arg == "--verbose") options.verbose = true;
    else if (arg == "--help") options.help = true;
    else if (arg.starts_with("--")) throw std::invalid_argument("Unbekannte Option: " + arg);
    else options.transfers.push_back(arg);
  }
  if (options.plugin.empty()) options.plugin = defaultPlugin;
  if (!options.help && options.plugin.empty())
    throw std::invalid_argument("--plugin fehlt: geben Sie das Plug-in (Shared Object) an, das geladen wird");
  return options;
}

}  // namespace olva::subhost
