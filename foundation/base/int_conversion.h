#pragma once
// Text to integer as the class library converts it: optional leading blanks,
// an optional sign and decimal digits, within 32 bits.

#include <string_view>

#include "foundation/base/errors.h"

namespace vessaro {

class EConvertError : public Exception {
    using Exception::Exception;
};

bool TryStrToInt(std::string_view text, int& value);
// Raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);

}  // namespace vessaro
