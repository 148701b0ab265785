#pragma once

#include <iosfwd>
#include <string>

namespace olva::util::file {

// A file-system path over one UTF-8 byte string with '/' as its separator. Text taken from
// outside has every '\' replaced by '/'. Paths compare byte for byte, without normalisation.
class FilePath {
public:
    static constexpr char SEPARATOR = '/';
    // Directory kinds of the int constructor.
    static constexpr int TEMP_DIRECTORY = 0;
    static constexpr int CURRENT_DIRECTORY = 1;

    FilePath() = default;
    FilePath(const std::string& text);
    FilePath(const char* text);
    // TEMP_DIRECTORY, CURRENT_DIRECTORY; any other kind gives the empty path.
    explicit FilePath(int directoryKind);

    FilePath& operator=(const std::string& text);
    FilePath& operator=(const char* text);

    void setText(const std::string& text);
    void assign(const FilePath& other);

    const std::string& text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    bool empty() const { return text_.empty(); }

    bool operator==(const FilePath& other) const { return text_ == other.text_; }
    bool operator==(const std::string& other) const { return text_ == other; }
    bool operator==(const char* other) const;

    // Concatenation without separator. A path operand is appended unchanged, a text or
    // character operand is converted as a path first.
    FilePath& operator+=(const FilePath& other);
    FilePath& operator+=(const std::string& text);
    FilePath& operator+=(const char* text);
    FilePath& operator+=(char c);
    FilePath operator+(const FilePath& other) const;
    FilePath operator+(const std::string& text) const;
    FilePath operator+(const char* text) const;
    // The character is appended unchanged.
    FilePath operator+(char c) const;

    // Appends with one separator between two non-empty sides unless one is already there.
    FilePath& append(const FilePath& other);
    FilePath& append(const std::string& text);
    FilePath& append(const char* text);
    FilePath& operator/=(const FilePath& other) { return append(other); }
    FilePath& operator/=(const std::string& text) { return append(text); }
    FilePath& operator/=(const char* text) { return append(text); }
    FilePath operator/(const FilePath& other) const;
    FilePath operator/(const std::string& text) const;
    FilePath operator/(const char* text) const;

    // Parent directory, stem and extension (with its dot).
    void splitParts(std::string& parent, std::string& stem, std::string& extension) const;
    std::string fileName() const;
    std::string stem() const;
    std::string extension() const;
    // The path without its last component; the root keeps its separator.
    FilePath parentPath() const;
    // The new extension may be given with or without its dot; an empty one removes the old.
    void replaceExtension(const std::string& newExtension);

    // The canonical absolute form as UTF-16; throws OlvaException 610001001 for text that is not UTF-8.
    std::u16string toUtf16() const;
    // UTF-8 of a zero-terminated UTF-16 text (null gives the empty text); throws OlvaException
    // 610001014 for an unpaired surrogate.
    static std::string fromUtf16(const char16_t* text);

private:
    std::string text_;
};

std::ostream& operator<<(std::ostream& out, const FilePath& path);

}  // namespace olva::util::file
