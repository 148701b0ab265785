#include "host/cli/Options.h"

#include <charconv>
#include <stdexcept>

namespace olva::subhost {

const char* const kUsage =
    "Aufruf: olva_subhost [Optionen] [TRANSFERDOKUMENT ...]\n"
    "Prueft Transferdokumente durch das Plug-in wie ein Host: laden, initialisieren, Dienste erzeugen,\n"
    "lesen, verarbeiten, schreiben. Ausgegeben werden je Nutzdatenblock die Befunde (Art, Regelnummer,\n"
    "Feld, Meldung), die Ergebniscodes und eine Zusammenfassung. Ohne Transferdokument werden nur die\n"
    "Registrierungen gezeigt und die Dienste erzeugt.\n"
    "  --plugin DATEI          Plug-in (Shared Object), das geladen wird\n"
    "  --settings DATEI        Einstellungen (Zeilen 'schluessel = wert')\n"
    "  --set SCHLUESSEL=WERT   einzelne Einstellung, auch mehrfach\n"
    "  --transfer DATEI        Transferdokument pruefen, auch mehrfach (wie ein freies Argument)\n"
    "  --output DATEI          angereichertes Transferdokument in diese Datei (letztes Dokument)\n"
    "  --json DATEI            Befunde und Codes maschinenlesbar (JSON) in diese Datei\n"
    "  --pdf VERZEICHNIS       druckt jeden Nutzdatenblock als PDF in dieses Verzeichnis\n"
    "  --vorschau              Vorschau drucken (sonst endgueltiger Druck)\n"
    "  --betriebsmodus MODUS   Betriebsmodus des Drucks: client (Standard) oder unbekannt\n"
    "  --testfall              Testfall (sonst Echtfall)\n"
    "  --testdatum DATUM       Test-Datum JJJJMMTThhmmss fuer die Regeln (nur im Testfall)\n"
    "  --ohne-hinweise         kein Hinweislauf: nur Fehlerregeln pruefen\n"
    "  --trace STUFE           Trace-Stufe der Regel-Laufzeit (0 aus)\n"
    "  --authentifiziert       authentifizierte Uebermittlung\n"
    "  --hersteller-id ID      Hersteller-ID der Uebermittlung\n"
    "  --testmerker TEXT       Testmerker der Uebermittlung\n"
    "  --ohne-factory ID       die Factory mit dieser Nummer nicht anbieten, auch mehrfach\n"
    "  --help                  diese Hilfe\n"
    "Exit-Status: 0 keine Fehler gefunden, 1 Fehler gefunden, 2 Verarbeitung gescheitert, 64 falscher Aufruf.\n"
    "Eigene Einstellungen des Hosts: host.log.datei, host.log.level, host.finanzaemter (CSV bufa,land,name).\n"
    "Einstellungen des Plug-ins: test.datum, krv.trace.level, krv.freigabedatum.hersteller (Hersteller-IDs,\n"
    "getrennt durch '|', die die Pruefungen zum Freigabedatum abschalten duerfen),\n"
    "krv.rueckuebermittlung.pk.hersteller (Hersteller-IDs, fuer die 'PK' zulaessig ist; ohne Einstellung 200).\n";

namespace {

int toInt(const std::string& option, const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    throw std::invalid_argument(option + " erwartet eine Zahl: " + text);
  return value;
}

}  // namespace

Options parseOptions(int argc, char** argv, const std::string& defaultPlugin) {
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
    else if (arg == "--transfer") options.transfers.push_back(value());
    else if (arg == "--output") options.output = value();
    else if (arg == "--json") options.jsonReport = value();
    else if (arg == "--pdf") options.pdfDirectory = value();
    else if (arg == "--vorschau") options.printPreview = true;
    else if (arg == "--betriebsmodus") {
      options.printOperatingMode = value();
      if (options.printOperatingMode != "client" && options.printOperatingMode != "unbekannt")
        throw std::invalid_argument("--betriebsmodus erwartet client oder unbekannt: " + options.printOperatingMode);
    }
    else if (arg == "--testfall") options.request.testCase = true;
    else if (arg == "--testdatum") options.assignments.push_back(std::string(kSettingTestDatum) + "=" + value());
    else if (arg == "--ohne-hinweise") options.request.hintRun = false;
    else if (arg == "--trace") {
      const std::string level = value();
      toInt(arg, level);
      options.assignments.push_back(std::string(kSettingTraceLevel) + "=" + level);
    }
    else if (arg == "--authentifiziert") options.request.authenticated = true;
    else if (arg == "--hersteller-id") options.request.herstellerId = value();
    else if (arg == "--testmerker") options.request.testmerker = value();
    else if (arg == "--ohne-factory") options.withheldFactories.push_back(toInt(arg, value()));
    else if (arg == "--help") options.help = true;
    else if (arg.starts_with("--")) throw std::invalid_argument("Unbekannte Option: " + arg);
    else options.transfers.push_back(arg);
  }
  if (options.plugin.empty()) options.plugin = defaultPlugin;
  if (!options.help && options.plugin.empty()) throw std::invalid_argument("--plugin fehlt");
  return options;
}

}  // namespace olva::subhost
