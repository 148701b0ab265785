#pragma once

#include <string>

#include "util/file/FilePath.h"

namespace olva::util::file {

// File types of getFileType.
constexpr int FILE_TYPE_NONE = 0;
constexpr int FILE_TYPE_FILE = 2;
constexpr int FILE_TYPE_DIRECTORY = 3;

// Path kinds of pathKind: a path from the root, and anything else.
constexpr int PATH_KIND_ROOTED = 2;
constexpr int PATH_KIND_OTHER = 3;

// The absolute form with "." and ".." resolved, without testing existence; the empty path
// gives the current directory. Throws OlvaException 610001053 when no such form can be made.
FilePath canonicalPath(const FilePath& path);

// FILE_TYPE_NONE when the path does not exist or cannot name a file, else FILE_TYPE_FILE or
// FILE_TYPE_DIRECTORY. Other failures throw OlvaException 610001053.
int getFileType(const FilePath& path);
bool exists(const FilePath& path);
// True for a regular file only (no directory, device, pipe or socket); false on any failure.
bool isRegularFile(const FilePath& path);

// Both throw OlvaException 610001014 on failure. The temporary directory ends with a separator.
FilePath currentDirectory();
FilePath userTempDirectory();

// Full paths of the executable and of the module holding an address (without one, the module
// of this code); the empty path on failure.
FilePath executablePath();
FilePath modulePath(const void* address = nullptr);
FilePath moduleDirectory(const void* address = nullptr);

int pathKind(const std::string& path);
bool isAbsolutePath(const std::string& path);

}  // namespace olva::util::file
