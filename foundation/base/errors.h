#pragma once
// The system's exception classes and the routines that raise them with fixed
// English texts. A silent stop (EAbort and its descendants) is never shown to
// the user by the top-level handlers.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace vessaro {

// The standard exception class: every exception of the system carries a text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The silent exception: stops an operation without a message to the user.
class EAbort : public Exception {
    using Exception::Exception;
};

class EAssertionFailed : public Exception {
    using Exception::Exception;
};

// An index or bounds error of a list.
class EListError : public Exception {
    using Exception::Exception;
};

// A file could not be opened, read or written.
class EFileError : public Exception {
    using Exception::Exception;
};

// Base of the system's own error classes that carry data.
class E_Orvikdata : public Exception {
    using Exception::Exception;
};

using HRESULT = std::int32_t;

class E_OrvikdataOleError : public E_Orvikdata {
public:
    // An empty message takes the system's text for the code, or
    // "OLE error xxxxxxxx" when the code has no text.
    E_OrvikdataOleError(const std::string& message, HRESULT code);
    HRESULT ResultCode() const noexcept { return code_; }

private:
    HRESULT code_;
};

// A parser stopped after it added a processing message.
class EQSParsingError : public Exception {
    using Exception::Exception;
};

// A parsing error that was already reported elsewhere.
class EQSSilentParsingError : public EAbort {
    using EAbort::EAbort;
};

// The user asked to break a long operation.
class EQSBreak : public EAbort {
    using EAbort::EAbort;
};

// Result codes used by the system (the COM values).
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

inline bool Succeeded(HRESULT code) { return code >= 0; }
inline bool Failed(HRESULT code) { return code < 0; }

// The system's text for a result code; empty for a code it does not know.
// Some texts hold the placeholder "%1" for the file or element concerned.
std::string SystemMessageForCode(HRESULT code);
// The same text with every "%1" replaced by the subject.
std::string SystemMessageForCode(HRESULT code, std::string_view subject);

// Raising routines. None of them returns.
[[noreturn]] void RaiseInternalError(const std::string& message, const std::string& context);
[[noreturn]] void RaiseHostOrAddInError(const std::string& message, const std::string& context);
[[noreturn]] void RaiseNilParameterError(const std::string& routine, const std::string& parameter);
[[noreturn]] void RaiseUnexpectedError(const std::string& context, const std::string& message);
[[noreturn]] void RaiseUnknownError(const std::string& context, const std::string& message);
[[noreturn]] void RaisePreconditionViolated(const std::string& context, const std::string& message);
[[noreturn]] void RaiseClassNotComplete(const std::string& className, const std::string& methodName);
[[noreturn]] void AbortSilently();
[[noreturn]] void RaiseBreak();
[[noreturn]] void RaiseAssertionFailed(const char* unit, int line, const std::string& message = {});

void CheckPrecondition(bool condition, const std::string& context, const std::string& conditionText);
void CheckAssigned(const void* object, const std::string& message);
// Success codes of the INI loader: 1 and 4.
bool IsSuccessCode(int code);
void CheckSuccess(int code, const std::string& message);
void CheckOleResult(HRESULT code);

template <class T>
T* AssignedOrAbort(T* pointer) {
    if (!pointer) AbortSilently();
    return pointer;
}

}  // namespace vessaro

// Assertion with the unit name and source line, as the system's units carry
// them. A violated assertion is a programming error, never ordinary input.
#define QS_ASSERT(condition, unit)                                              \
    do {                                                                       \
        if (!(condition)) ::vessaro::RaiseAssertionFailed((unit), __LINE__);   \
    } while (0)
