/*
 * Maps errno values to short German phrases through one switch, so the wording does not depend on
 * the system's locale as that of strerror can. The phrases carry no closing period and can be
 * built into a longer message.
 */
#include "host/api/SystemErrorText.h"

#include <cerrno>

namespace olva::subhost {

std::string systemErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOENT: return "nicht vorhanden";
    case ENOTDIR: return "ein Teil des Pfades ist kein Verzeichnis";
    // Codes that share a return give the same text, so a reader of the message cannot tell them
    // apart.
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EISDIR: return "ist ein Verzeichnis";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "Speicherkontingent erschöpft";
    case EFBIG: return "Datei zu groß für das Dateisystem";
    case EROFS: return "Dateisystem ist nur lesbar";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers";
    case ENAMETOOLONG: return "Pfad oder Name zu lang";
    case ELOOP: return "zu viele symbolische Verweise im Pfad";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "nicht genug Arbeitsspeicher";
    case EEXIST: return "Datei ist schon vorhanden";
    case EBUSY:
    case ETXTBSY: return "Datei oder Gerät ist belegt";
    case EPIPE: return "der Empfänger der Ausgabe ist beendet";
    case ENXIO:
    case ENODEV: return "Gerät nicht vorhanden";
    case EINVAL: return "ungültiger Zugriff";
    // An unlisted number stays visible in the text: 9999 gives "Systemfehler 9999".
    default: return "Systemfehler " + std::to_string(errorNumber);
  }
}

}  // namespace olva::subhost
