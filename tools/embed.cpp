// Writes a C++ source and header that carry a file as a byte array,
// optionally zlib-compressed.
// Usage: krv_embed_tool <input> <outdir> <namespace> <symbol> [--zlib]
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool readAll(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool compress(const std::vector<unsigned char>& raw, std::vector<unsigned char>& out) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  out.resize(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  out.resize(size);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc > 6) {
    std::cerr << "usage: krv_embed_tool <input> <outdir> <namespace> <symbol> [--zlib]\n";
    return 64;
  }
  const std::string input = argv[1], outdir = argv[2], ns = argv[3], sym = argv[4];
  const bool zlib = argc == 6 && std::string(argv[5]) == "--zlib";

  std::vector<unsigned char> raw;
  if (!readAll(input, raw)) {
    std::cerr << "krv_embed_tool: cannot read " << input << "\n";
    return 1;
  }
  std::vector<unsigned char> carried;
  if (zlib) {
    if (!compress(raw, carried)) {
      std::cerr << "krv_embed_tool: compression failed\n";
      return 1;
    }
  } else {
    carried = raw;
  }

  std::ofstream h(outdir + "/" + sym + ".h");
  h << "// Generated from " << input << "; do not edit.\n#pragma once\n#include <cstddef>\n\n"
    << "namespace " << ns << " {\n"
    << "extern const unsigned char " << sym << "[];\n"
    << "extern const std::size_t " << sym << "_size;      // bytes carried\n"
    << "extern const std::size_t " << sym << "_raw_size;  // bytes before compression\n"
    << "}\n";

  std::ofstream c(outdir + "/" + sym + ".cpp");
  c << "// Generated from " << input << "; do not edit.\n#include \"embedded/" << sym << ".h\"\n\n"
    << "namespace " << ns << " {\n"
    << "const unsigned char " << sym << "[] = {";
  for (std::size_t i = 0; i < carried.size(); ++i) {
    if (i % 20 == 0) c << "\n  ";
    c << static_cast<unsigned>(carried[i]) << ",";
  }
  // A trailing NUL outside the counted size lets text be read as a C string.
  c << "0\n};\n"
    << "const std::size_t " << sym << "_size = " << carried.size() << ";\n"
    << "const std::size_t " << sym << "_raw_size = " << raw.size() << ";\n"
    << "}\n";
  return (h && c) ? 0 : 1;
}
