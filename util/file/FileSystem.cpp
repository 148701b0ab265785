/*
 * Answers questions about paths through POSIX calls and std::filesystem, keeping no state of its
 * own between calls. Failure is reported in two ways: canonicalPath, getFileType and
 * currentDirectory throw OlvaException, while isRegularFile and the executable and module lookups
 * give false or an empty path. moduleDirectory rests on modulePath, which in turn uses
 * executablePath for the main program and canonicalPath for libraries. Relative paths are resolved
 * against the working directory at the time of the call.
 */
#include "util/file/FileSystem.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "util/OlvaException.h"
#include "util/file/FileErrors.h"

namespace olva::util::file {

using olva::exception::OlvaException;

namespace {

constexpr std::size_t CANONICAL_PATH_LIMIT = 32767;
constexpr std::size_t EXECUTABLE_BUFFER_START = 260;
constexpr std::size_t EXECUTABLE_BUFFER_LIMIT = 5 * 1024 * 1024;

[[noreturn]] void throwNotCanonical(const FilePath& path) {
    throw OlvaException(CODE_PATH_UNREADABLE,
                        "Der Dateipfad von \"" + path.text() + "\" konnte nicht kanonisiert werden");
}

bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

// Works on the text alone and follows no symbolic links: "/link/.." becomes "/" even where the
// link leads elsewhere.
FilePath canonicalPath(const FilePath& path) {
    if (path.empty()) return currentDirectory();
    if (holdsNul(path.text())) throwNotCanonical(path);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path.text(), error);
    if (error) throwNotCanonical(path);
    std::string text = absolute.lexically_normal().string();
    // A resolved last "." or ".." leaves a separator behind that the path did not end with.
    if (text.size() > 1 && text.back() == FilePath::SEPARATOR && path.text().back() != FilePath::SEPARATOR) {
        // "/a/b/.." normalises to "/a/" and is cut to "/a", while "/a/b/../" keeps its separator.
        // The size test keeps the root "/" from becoming empty.
        text.pop_back();
    }
    // The limit applies to the bytes of the normalised absolute text, not to the path as given.
    if (text.size() > CANONICAL_PATH_LIMIT) throwNotCanonical(path);
    return FilePath(text);
}

int getFileType(const FilePath& path) {
    // A NUL byte would silently cut the name the system sees: such a text names no file.
    if (path.empty() || holdsNul(path.text())) return FILE_TYPE_NONE;
    struct stat attributes {};
    // stat follows symbolic links, so a link whose target is gone counts as FILE_TYPE_NONE.
    // Devices, pipes and sockets come out as FILE_TYPE_FILE; isRegularFile is the stricter test.
    if (::stat(path.c_str(), &attributes) == 0) {
        return S_ISDIR(attributes.st_mode) ? FILE_TYPE_DIRECTORY : FILE_TYPE_FILE;
    }
    // Saved at once, because building the message below may change errno.
    const int error = errno;
    // ENOTDIR means that a parent in the path is no directory. Other errors, such as a denied
    // search permission, leave the question open and therefore throw.
    if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG) return FILE_TYPE_NONE;
    throw OlvaException(CODE_PATH_UNREADABLE,
                        withSystemErrorCode("Die Dateiattribute von " + path.text() +
                                                " konnten nicht gelesen werden, Systemfehlercode ",
                                            error));
}

// Passes on the exception of getFileType when the attributes cannot be read.
bool exists(const FilePath& path) { return getFileType(path) != FILE_TYPE_NONE; }

bool isRegularFile(const FilePath& path) {
    if (path.empty() || holdsNul(path.text())) return false;
    struct stat attributes {};
    return ::stat(path.c_str(), &attributes) == 0 && S_ISREG(attributes.st_mode);
}

FilePath currentDirectory() {
    std::vector<char> buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        const int error = errno;
        if (error != ERANGE) {
            throw OlvaException(CODE_SYSTEM_QUERY_FAILED,
                                withSystemErrorCode("Konnte das aktuelle Arbeitsverzeichnis nicht ermitteln, "
                                                    "Systemfehlercode ",
                                                    error));
        }
        // ERANGE says that the buffer is too small, so it grows from 256 to 512, 1024 and so on
        // until the name fits.
        buffer.assign(buffer.size() * 2, '\0');
    }
    return FilePath(std::string(buffer.data()));
}

FilePath userTempDirectory() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, which also keeps back() below from being called on an empty
    // string.
    std::string directory = fromEnvironment && *fromEnvironment ? fromEnvironment : P_tmpdir;
    if (directory.back() != FilePath::SEPARATOR) directory += FilePath::SEPARATOR;
    return FilePath(directory);
}

FilePath executablePath() {
    std::vector<char> buffer(EXECUTABLE_BUFFER_START, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return FilePath();
        // readlink adds no terminator and cuts a long target without an error. A completely filled
        // buffer may thus hold a cut path, and only a shorter result is accepted.
        if (std::size_t(length) < buffer.size()) return FilePath(std::string(buffer.data(), std::size_t(length)));
        // Doubling from 260 stays within the limit up to 4259840 bytes; if that is filled too, the
        // lookup gives up.
        if (buffer.size() * 2 > EXECUTABLE_BUFFER_LIMIT) return FilePath();
        buffer.assign(buffer.size() * 2, '\0');
    }
}

FilePath modulePath(const void* address) {
    if (!address) address = reinterpret_cast<const void*>(&modulePath);
    Dl_info info{};
    link_map* module = nullptr;
    if (::dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 || !module) {
        return FilePath();
    }
    // The main program has no name of its own in the loader's list.
    if (!module->l_name || module->l_name[0] == '\0') return executablePath();
    try {
        // The loader's name can be relative to the working directory, hence the canonical form.
        // Its exception becomes the empty path, as for the other failures here.
        return canonicalPath(FilePath(std::string(module->l_name)));
    } catch (const OlvaException&) {
        return FilePath();
    }
}

FilePath moduleDirectory(const void* address) {
    return modulePath(address ? address : reinterpret_cast<const void*>(&modulePath)).parentPath();
}

int pathKind(const std::string& path) {
    // Only the first character counts: "\x" is rooted, "C:/x" is not.
    return !path.empty() && (path.front() == FilePath::SEPARATOR || path.front() == '\\') ? PATH_KIND_ROOTED
                                                                                           : PATH_KIND_OTHER;
}

bool isAbsolutePath(const std::string& path) { return pathKind(path) != PATH_KIND_OTHER; }

}  // namespace olva::util::file
