/*
 * Translates the exact, case-sensitive text of the operating mode into its enum value; unknown
 * text leaves modus unchanged.
 */
#include "host/print/engine/Einstellungen.h"

namespace olva::print2::engine {

bool leseBetriebsmodus(const std::string& text, Betriebsmodus& modus) {
  if (text == "client") modus = Betriebsmodus::Client;
  else if (text == "server") modus = Betriebsmodus::Server;
  else if (text == "unbekannt") modus = Betriebsmodus::Unbekannt;
  else return false;
  return true;
}

}  // namespace olva::print2::engine
