#pragma once
// The error of OCL source: its text with the offset and length (in UTF-16
// units of the source) of what was wrong.

#include <cstdint>
#include <string>

#include "foundation/base/errors.h"

namespace vessaro {

// "Syntax error in OCL expression: " and "Unexpected end of source. Looking
// for: " begin the texts of positioned and end-of-text problems.
inline constexpr const char* kOCLSyntaxErrorPrefix = "Syntax error in OCL expression: ";
inline constexpr const char* kOCLEndOfSourcePrefix = "Unexpected end of source. Looking for: ";

class EQ4XSyntaxProblem : public Exception {
public:
    EQ4XSyntaxProblem(std::string message, std::int32_t offset, std::int32_t length)
        : Exception(std::move(message)), offset_(offset), length_(length) {}
    std::int32_t Offset() const { return offset_; }
    std::int32_t Length() const { return length_; }
    // Always 0.
    std::uint8_t Kind() const { return 0; }

private:
    std::int32_t offset_;
    std::int32_t length_;
};

}  // namespace vessaro
