#pragma once

#include <string>

#include "host/print/HostNames.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// How the print engine runs, as the print conditions see it: the operating
// mode "export.olvaprint.betriebsmodus" ("client", "server" or "unbekannt")
// and the print mode (a final print unless asked for a preview).
enum class Betriebsmodus { Client, Server, Unbekannt };

struct Einstellungen {
  int druckmodus = kPrintModeLive;
  Betriebsmodus betriebsmodus = Betriebsmodus::Client;
  std::string olvaPrintVersion = "1, 0, 0, 0";
};

// "client", "server" or "unbekannt"; false for any other text.
bool leseBetriebsmodus(const std::string& text, Betriebsmodus& modus);

}  // namespace olva::print2::engine

#pragma GCC visibility pop
