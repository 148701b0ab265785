/*
 * Compares the whole text including case, so "KE" and "fzd" give false.
 */
#include "comp/olvakrv2/print/PrintVariablen.h"

namespace olva::print2::variablen {

bool istFreigabeDokument(const std::string& typ) {
  return typ == kDokumentFZD || typ == kDokumentFZDoMStB || typ == kDokumentKEeU;
}

}  // namespace olva::print2::variablen
