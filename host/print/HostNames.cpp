/*
 * Supplies the fixed names of the print framework through getters that return references to
 * strings kept until the program ends.
 */
#include "host/print/HostNames.h"

namespace olva::print2 {

// The static is built on the first call, once even if several threads arrive together, so a getter
// also works while static objects of other files are being initialized.
#define OLVA_HOST_NAME(getter, text) \
  const std::string& getter() {      \
    static const std::string name(text); \
    return name;                     \
  }
OLVA_HOST_NAME(getContext_KEY_FELDMITKZ_NUMMER, "olvaprint2.context.feldMitKennzahlNummer")
OLVA_HOST_NAME(getContext_KEY_LETZTER_SB, "olvaprint2.context.letzterSachbereich")
OLVA_HOST_NAME(getOLVAPRINT2_CONTEXT_PRINT_MODE, "olvaprint2.context.printMode")
OLVA_HOST_NAME(getPrintOutput_VAR_FIELD_VALUE, "printoutput.feld.wert")
OLVA_HOST_NAME(getPrintOutput_VAR_FIELD_KZVALUE, "printoutput.feld.kennzahlwert")
OLVA_HOST_NAME(getPrintOutput_VAR_FIELD_KZ, "printoutput.feld.kennzahl")
OLVA_HOST_NAME(getPrintOutput_VAR_FIELD_SB, "printoutput.feld.sachbereich")
OLVA_HOST_NAME(getPrintOutput_VAR_FIELD_SBKEY, "printoutput.feld.sachbereichschluessel")
OLVA_HOST_NAME(getPrintOutput_VAR_FIELD_RABEMARKIERUNG, "printoutput.feld.rabemarkierung")
OLVA_HOST_NAME(getXD_TAG_ATTRIBUTE_textbody, "textbody")
#undef OLVA_HOST_NAME

}  // namespace olva::print2
