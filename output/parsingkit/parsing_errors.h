#pragma once
// The exceptions of the parsing kit. A syntax error is raised only after its
// message is in the task's message holder, so whoever catches it finds the
// reason there.

#include "foundation/base/errors.h"

namespace vessaro {

class EL1Parsing_Error : public Exception {
    using Exception::Exception;
};

class EL1Parsing_SyntaxError : public EL1Parsing_Error {
    using EL1Parsing_Error::EL1Parsing_Error;
};

}  // namespace vessaro
