/*
 * Builds, joins and takes apart paths held as one string, purely as text except for the two
 * directory kinds, which ask the file system helpers. Incoming text passes through asPathText(),
 * so the splitting code searches for one separator only. nameStart() and extensionDot() locate the
 * last component and its extension for both splitParts() and replaceExtension(), which keeps the
 * two in agreement.
 */
#include "util/file/FilePath.h"

#include <algorithm>
#include <ostream>

#include "util/file/FileSystem.h"

namespace olva::util::file {

namespace {

constexpr char FOREIGN_SEPARATOR = '\\';

std::string asPathText(std::string text) {
    std::replace(text.begin(), text.end(), FOREIGN_SEPARATOR, FilePath::SEPARATOR);
    return text;
}

// Null is caught here because constructing a std::string from it is undefined.
std::string asPathText(const char* text) { return text ? asPathText(std::string(text)) : std::string(); }

// Position after the last separator (0 when there is none).
std::size_t nameStart(const std::string& path) {
    const std::size_t slash = path.rfind(FilePath::SEPARATOR);
    return slash == std::string::npos ? 0 : slash + 1;
}

// The extension dot at or after the name start; none for the names "." and "..".
std::size_t extensionDot(const std::string& path) {
    const std::size_t start = nameStart(path);
    const std::size_t nameLength = path.size() - start;
    if ((nameLength == 1 && path[start] == '.') || (nameLength == 2 && path.compare(start, 2, "..") == 0)) {
        return std::string::npos;
    }
    // The dot must lie in the last component: in "a.b/c" it is at 1 but the name starts at 4, so
    // there is no extension. A leading dot does count, so ".profile" is all extension with an
    // empty stem.
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && dot >= start ? dot : std::string::npos;
}

bool endsWithSeparator(const std::string& text) { return !text.empty() && text.back() == FilePath::SEPARATOR; }

}  // namespace

FilePath::FilePath(const std::string& text) : text_(asPathText(text)) {}

FilePath::FilePath(const char* text) : text_(asPathText(text)) {}

FilePath::FilePath(int directoryKind) {
    if (directoryKind == TEMP_DIRECTORY) {
        *this = userTempDirectory();
    } else if (directoryKind == CURRENT_DIRECTORY) {
        *this = currentDirectory();
    }
}

FilePath& FilePath::operator=(const std::string& text) {
    setText(text);
    return *this;
}

FilePath& FilePath::operator=(const char* text) {
    text_ = asPathText(text);
    return *this;
}

void FilePath::setText(const std::string& text) { text_ = asPathText(text); }

void FilePath::assign(const FilePath& other) {
    if (this != &other) text_ = other.text_;
}

// Null equals the empty path. The text is compared as given, without converting its separators.
bool FilePath::operator==(const char* other) const { return other ? text_ == other : text_.empty(); }

FilePath& FilePath::operator+=(const FilePath& other) {
    text_ += other.text_;
    return *this;
}

FilePath& FilePath::operator+=(const std::string& text) {
    text_ += asPathText(text);
    return *this;
}

FilePath& FilePath::operator+=(const char* text) {
    text_ += asPathText(text);
    return *this;
}

FilePath& FilePath::operator+=(char c) {
    text_ += c == FOREIGN_SEPARATOR ? SEPARATOR : c;
    return *this;
}

FilePath FilePath::operator+(const FilePath& other) const { return FilePath(*this) += other; }

FilePath FilePath::operator+(const std::string& text) const { return FilePath(*this) += text; }

FilePath FilePath::operator+(const char* text) const { return FilePath(*this) += text; }

FilePath FilePath::operator+(char c) const {
    FilePath copy(*this);
    // Goes straight to the string, because += would turn '\' into '/'.
    copy.text_ += c;
    return copy;
}

FilePath& FilePath::append(const FilePath& other) {
    const std::string& operand = other.text_;
    // With either side empty no separator is added, so appending "b" to an empty path gives the
    // relative "b" and not "/b".
    if (!text_.empty() && !operand.empty() && !endsWithSeparator(text_) && operand.front() != SEPARATOR) {
        text_ += SEPARATOR;
    }
    text_ += operand;
    return *this;
}

FilePath& FilePath::append(const std::string& text) { return append(FilePath(text)); }

FilePath& FilePath::append(const char* text) { return append(FilePath(text)); }

FilePath FilePath::operator/(const FilePath& other) const { return FilePath(*this).append(other); }

FilePath FilePath::operator/(const std::string& text) const { return FilePath(*this).append(text); }

FilePath FilePath::operator/(const char* text) const { return FilePath(*this).append(text); }

// "/usr/a.tar.gz" splits into "/usr", "a.tar" and ".gz". Clearing the outputs first makes an empty
// path return three empty strings instead of the caller's old contents.
void FilePath::splitParts(std::string& parent, std::string& stem, std::string& extension) const {
    parent.clear();
    stem.clear();
    extension.clear();
    if (text_.empty()) return;

    const std::size_t start = nameStart(text_);
    const std::size_t dot = extensionDot(text_);
    if (dot == std::string::npos) {
        stem = text_.substr(start);
    } else {
        extension = text_.substr(dot);
        stem = text_.substr(start, dot - start);
    }
    // The only root here is a leading separator, which a parent keeps.
    if (start != 0) parent = text_.substr(0, start == 1 ? 1 : start - 1);
    // A trailing separator stands for the directory itself: "dir/" gives the parent "dir" and the
    // stem ".". For "/" the parent already ends with the separator, so the stem stays empty.
    if (endsWithSeparator(text_) && !endsWithSeparator(parent)) stem = ".";
}

std::string FilePath::fileName() const {
    std::string parent, stemPart, extensionPart;
    splitParts(parent, stemPart, extensionPart);
    // Inherits the rule for a trailing separator, so "dir/" has the file name ".".
    return stemPart + extensionPart;
}

std::string FilePath::stem() const {
    std::string parent, stemPart, extensionPart;
    splitParts(parent, stemPart, extensionPart);
    return stemPart;
}

std::string FilePath::extension() const {
    std::string parent, stemPart, extensionPart;
    splitParts(parent, stemPart, extensionPart);
    return extensionPart;
}

FilePath FilePath::parentPath() const {
    std::string path = text_;
    // The added dot makes a trailing separator count as a component of its own, as in
    // splitParts(): the parent of "a/b/" is "a/b", not "a".
    if (endsWithSeparator(path)) path += '.';
    const std::size_t last = path.rfind(SEPARATOR);
    FilePath parent;
    if (last == std::string::npos) return parent;
    // A leading separator is the root, kept with the parent.
    parent.text_ = path.substr(0, last == 0 ? 1 : last);
    return parent;
}

// Only the last extension is exchanged: "a.tar.gz" with "zip" becomes "a.tar.zip". A name without
// an extension simply gains the new one.
void FilePath::replaceExtension(const std::string& newExtension) {
    std::string extensionText = newExtension;
    if (!extensionText.empty() && extensionText.front() != '.') extensionText.insert(0, 1, '.');
    const std::size_t dot = extensionDot(text_);
    if (dot != std::string::npos) text_.erase(dot);
    text_ += extensionText;
}

std::ostream& operator<<(std::ostream& out, const FilePath& path) { return out << path.text(); }

}  // namespace olva::util::file
