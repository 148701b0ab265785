/*
 * Turns a caught exception into a German phrase by testing its dynamic type, with the text of
 * what() in brackets for kinds it does not know.
 */
#include "host/cli/ErrorTexts.h"

#include <filesystem>
#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

#include "host/api/PluginLoader.h"
#include "host/api/Settings.h"
#include "host/api/SystemErrorText.h"

namespace olva::subhost {

std::string germanText(const std::exception& e) {
  if (dynamic_cast<const PluginError*>(&e) != nullptr || dynamic_cast<const SettingsError*>(&e) != nullptr)
    return e.what();
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "nicht genug Arbeitsspeicher";
  // This test must precede the one for std::system_error, its base class, or the path would be
  // lost.
  if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    std::string text = systemErrorText(fs->code().value());
    if (!fs->path1().empty()) text = "'" + fs->path1().string() + "': " + text;
    return text;
  }
  if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
    // Codes of this category are not system error numbers, so they must not reach systemErrorText.
    if (system->code().category() == std::iostream_category()) return "Ein-/Ausgabefehler";
    return systemErrorText(system->code().value());
  }
  if (dynamic_cast<const std::length_error*>(&e) != nullptr) return "Datenmenge zu groß";
  return std::string("interner Fehler (") + e.what() + ")";
}

}  // namespace olva::subhost
