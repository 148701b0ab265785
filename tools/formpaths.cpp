// Writes the containers and fields of the data kind Q71 from its generated
// tables, for the rule generator to check the rule files against.
// Usage: krv_formpaths <output.tsv>
//
// One line per entry, tab-separated:
//   C <path> <maximum occurrences>
//   F <unique name> <path> <maximum occurrences>
#include <fstream>
#include <iostream>

#include "generated/MetaTabellen_olva_q71_2022.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: krv_formpaths <output.tsv>\n";
    return 64;
  }
  std::ofstream out(argv[1], std::ios::binary);
  for (const auto* c = olva_q71_2022::META_CONTAINER_TABELLE; c->pfad != nullptr; ++c) {
    out << "C\t" << c->pfad << '\t' << (c->maxIndex > 0 ? c->maxIndex : 1) << '\n';
  }
  for (const auto* const* block = olva_q71_2022::META_FELD_TABELLE; *block != nullptr; ++block) {
    for (const auto* f = *block; f->pfadName != nullptr; ++f) {
      out << "F\t" << f->uniqueName << '\t' << f->pfadName << '\t' << (f->maxZeile > 0 ? f->maxZeile : 1) << '\n';
    }
  }
  return out ? 0 : 1;
}
