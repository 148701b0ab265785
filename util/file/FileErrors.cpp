/*
 * Appends an error number to a message, using the classic locale so that no digit grouping
 * appears.
 */
#include "util/file/FileErrors.h"

#include <locale>
#include <sstream>

namespace olva::util::file {

std::string withSystemErrorCode(const std::string& message, int errorCode) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << message << static_cast<unsigned>(errorCode);
    return out.str();
}

}  // namespace olva::util::file
