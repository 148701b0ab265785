/*
 * Turns the command line into an Options value through a table in which each option carries the
 * function that stores its value. The parser splits names from values and checks that a value is
 * present where one is due; the table's functions check content and throw std::invalid_argument
 * for what they refuse. Some options are not stored in fields of their own but become "key=value"
 * assignments, in command-line order with those of --set. The help text joins a fixed head with
 * the list of known settings.
 */
#include "host/cli/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace olva::subhost {
namespace {

// The head ends with the heading of the settings list, which usage() continues. Its option list is
// plain text apart from kOptionSpecs, so a new option has to be entered in both.
constexpr const char* kUsageHead =
    "Aufruf: olva_subhost [Optionen] [--] [TRANSFERDOKUMENT ...]\n"
    "Prüft Transferdokumente durch das Plug-in wie ein Host: laden, initialisieren, Dienste erzeugen,\n"
    "lesen, verarbeiten, schreiben, drucken. Ausgegeben werden je Transferdokument die Ergebniscodes mit\n"
    "ihrer Bedeutung, je Nutzdatenblock die Befunde (Art, Regelnummer oder Schlüssel der formalen Prüfung,\n"
    "Zeile und Feld, Meldung) und eine Zusammenfassung. Jedes Dokument wird geprüft, auch wenn ein anderes\n"
    "nicht gelesen werden kann. Ohne Transferdokument werden die Registrierungen gezeigt und die Dienste erzeugt.\n"
    "Ein Transferdokument '-' wird von der Standardeingabe gelesen; nach '--' ist jedes Argument ein\n"
    "Transferdokument. Statt '--option WERT' geht auch '--option=WERT'.\n"
    "  --plugin DATEI          Plug-in (Shared Object), das geladen wird\n"
    "  --settings DATEI        Einstellungen (Zeilen 'schluessel = wert', '#' beginnt einen Kommentar)\n"
    "  --set SCHLUESSEL=WERT   einzelne Einstellung, auch mehrfach (überschreibt die Einstellungsdatei)\n"
    "  --transfer DATEI        Transferdokument prüfen, auch mehrfach (wie ein freies Argument)\n"
    "  --output DATEI          angereichertes Transferdokument in diese Datei; bei mehreren Dokumenten\n"
    "                          erhält jedes weitere einen eigenen Namen (DATEI_2.xml, DATEI_3.xml, ...)\n"
    "  --json DATEI            Bericht maschinenlesbar (JSON) in diese Datei; '-' (oder die Datei der\n"
    "                          Standardausgabe) schreibt ihn auf die Standardausgabe und den Textbericht\n"
    "                          auf die Standardfehlerausgabe\n"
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
    "  --version               Versionen des Hosts und des Plug-ins (mit --plugin)\n"
    "  -h, --help              diese Hilfe\n"
    "Exit-Status: 0 keine Fehler gefunden, 1 Fehler gefunden, 2 Verarbeitung oder eine Ausgabe gescheitert,\n"
    "64 falscher Aufruf oder ungültige Einstellung.\n"
    "Einstellungen (--settings oder --set):\n";

// The whole text must be consumed: "3x" stops at the x and is refused, as are "+3", a leading
// blank and a number beyond the range of int. The option's name is needed for the message alone.
int toInt(const std::string& option, const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    throw std::invalid_argument(option + " erwartet eine ganze Zahl, nicht '" + text + "'");
  return value;
}

// Standard input is used up by the first reading, hence the refusal of a second "-". Other files
// may be named repeatedly and are then listed repeatedly.
void addTransfer(Options& options, const std::string& file) {
  if (file == kStandardInput &&
      std::find(options.transfers.begin(), options.transfers.end(), file) != options.transfers.end())
    throw std::invalid_argument("Die Standardeingabe ('-') kann nur einmal als Transferdokument gelesen werden");
  options.transfers.push_back(file);
}

// The conversion serves as a check whose message names the option; the number itself is dropped
// and the text is passed on as written. No range is checked here.
void addLevel(Options& options, const char* key, const std::string& option, const std::string& text) {
  toInt(option, text);
  options.assignments.push_back({std::string(key) + "=" + text, option});
}

// An option, its short form, whether it takes a value, and what it sets.
struct OptionSpec {
  const char* name;
  const char* alias;
  bool takesValue;
  // A plain function pointer suffices because the table's lambdas capture nothing, and it lets the
  // table be constexpr. The option argument is the name as typed, for messages and for the origin
  // of an assignment.
  void (*apply)(Options& options, const std::string& option, const std::string& value);
};

using O = Options;
using S = const std::string;
// Functions that assign a field let the last occurrence of a repeated option win; those that push
// to a list keep every occurrence in order.
constexpr std::array kOptionSpecs = {
    OptionSpec{"--plugin", "", true, [](O& o, S&, S& v) { o.plugin = v; }},
    OptionSpec{"--settings", "", true, [](O& o, S&, S& v) { o.settingsFile = v; }},
    OptionSpec{"--set", "", true, [](O& o, S& n, S& v) { o.assignments.push_back({v, n}); }},
    OptionSpec{"--transfer", "", true, [](O& o, S&, S& v) { addTransfer(o, v); }},
    OptionSpec{"--output", "", true, [](O& o, S&, S& v) { o.output = v; }},
    OptionSpec{"--json", "", true, [](O& o, S&, S& v) { o.jsonReport = v; }},
    OptionSpec{"--pdf", "", true, [](O& o, S&, S& v) { o.pdfDirectory = v; }},
    OptionSpec{"--vorschau", "", false, [](O& o, S&, S&) { o.engine.druckmodus = print2::kPrintModePreview; }},
    OptionSpec{"--betriebsmodus", "", true,
               [](O& o, S&, S& v) {
                 // The two words are compared first, so any other word is refused without asking
                 // leseBetriebsmodus. A false from it leads to the same message.
                 if ((v != "client" && v != "unbekannt") ||
                     !print2::engine::leseBetriebsmodus(v, o.engine.betriebsmodus))
                   throw std::invalid_argument("--betriebsmodus erwartet client oder unbekannt, nicht '" + v + "'");
               }},
    OptionSpec{"--testfall", "", false, [](O& o, S&, S&) { o.request.testCase = true; }},
    OptionSpec{"--testdatum", "", true,
               [](O& o, S& n, S& v) { o.assignments.push_back({std::string(kSettingTestDatum) + "=" + v, n}); }},
    OptionSpec{"--ohne-hinweise", "", false, [](O& o, S&, S&) { o.request.hintRun = false; }},
    OptionSpec{"--trace", "", true, [](O& o, S& n, S& v) { addLevel(o, kSettingTraceLevel, n, v); }},
    OptionSpec{"--log", "", true, [](O& o, S& n, S& v) { addLevel(o, kSettingLogConsole, n, v); }},
    OptionSpec{"--authentifiziert", "", false, [](O& o, S&, S&) { o.request.authenticated = true; }},
    OptionSpec{"--hersteller-id", "", true, [](O& o, S&, S& v) { o.request.herstellerId = v; }},
    OptionSpec{"--testmerker", "", true, [](O& o, S&, S& v) { o.request.testmerker = v; }},
    OptionSpec{"--ohne-factory", "", true, [](O& o, S& n, S& v) { o.withheldFactories.push_back(toInt(n, v)); }},
    OptionSpec{"--verbose", "", false, [](O& o, S&, S&) { o.verbose = true; }},
    OptionSpec{"--version", "", false, [](O& o, S&, S&) { o.version = true; }},
    OptionSpec{"--help", "-h", false, [](O& o, S&, S&) { o.help = true; }},
};

}  // namespace

// Built from knownSettings() at each call, so a setting added there shows up in the help without a
// change here.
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

// One pass from left to right, starting after the program name. The first bad argument ends it
// with an exception, so a caller gets either complete options or none.
Options parseOptions(int argc, char** argv, const std::string& defaultPlugin) {
  Options options;
  bool onlyDocuments = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The "-" must be tested before the leading dash, or it would be looked up as an option. Since
    // onlyDocuments comes first, a second "--" is taken as a document name.
    if (onlyDocuments || arg == kStandardInput || !arg.starts_with("-")) {
      addTransfer(options, arg);
      continue;
    }
    if (arg == "--") {
      onlyDocuments = true;
      continue;
    }
    // The split is at the first equals sign, so "--set=a=b" gives the name "--set" and the value
    // "a=b". Short options are not split: "-h=1" is looked up whole and is unknown.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    // An empty alias matches nothing, because a name reaching this point has at least its leading
    // dash.
    const auto spec = std::find_if(kOptionSpecs.begin(), kOptionSpecs.end(),
                                   [&](const OptionSpec& s) { return name == s.name || name == s.alias; });
    if (spec == kOptionSpecs.end()) throw std::invalid_argument("Unbekannte Option: " + name);
    std::string value;
    if (equals != std::string::npos) {
      // The test is for the equals sign, not for a non-empty value, so "--verbose=" is refused
      // too.
      if (!spec->takesValue)
        throw std::invalid_argument(name + " erwartet keinen Wert, nicht '" + arg.substr(equals + 1) + "'");
      value = arg.substr(equals + 1);
    } else if (spec->takesValue) {
      if (i + 1 >= argc) throw std::invalid_argument(name + " erwartet einen Wert");
      // The next argument is taken even if it begins with a dash, which "--json -" relies on.
      // Advancing i keeps the loop from reading it again as an option or document.
      value = argv[++i];
    }
    // Covers "--output=" as well as an empty next argument. An empty string in the plain text
    // fields can therefore mean that the option was not given.
    if (spec->takesValue && value.empty()) throw std::invalid_argument(name + " erwartet einen Wert, nicht ''");
    spec->apply(options, name, value);
  }
  // Applied after the loop, so a --plugin anywhere on the line takes precedence over the default.
  if (options.plugin.empty()) options.plugin = defaultPlugin;
  // Help and version can be answered without a plug-in, so its absence is an error for the other
  // runs only.
  if (!options.help && !options.version && options.plugin.empty())
    throw std::invalid_argument("--plugin fehlt: geben Sie das Plug-in (Shared Object) an, das geladen wird");
  return options;
}

}  // namespace olva::subhost
