#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace olva::exception {

// Exception of the utility library that carries a result code next to its German message.
class OlvaException : public std::exception {
public:
    // The frame's general failure code, used when no code is given.
    static constexpr std::int32_t GENERAL_FAILURE = 610001001;

    explicit OlvaException(const std::string& message);
    explicit OlvaException(const char* message);
    OlvaException(std::int32_t code, const std::string& message);
    OlvaException(std::int32_t code, const char* message);

    OlvaException(const OlvaException&) = default;
    OlvaException& operator=(const OlvaException&) = default;
    ~OlvaException() override;

    std::int32_t getCode() const noexcept { return code_; }
    const std::string& getMessage() const noexcept { return message_; }
    const char* what() const noexcept override;

private:
    std::int32_t code_;
    std::string message_;
};

}  // namespace olva::exception
