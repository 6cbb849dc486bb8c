/*
 * Turns failures into exceptions with ready-made English texts. The Raise routines build a text
 * from their arguments and throw, while the Check routines return quietly when all is well. Texts
 * for result codes come from one constant table, which E_OrvikdataOleError also consults when it
 * is given no message. Silent stops throw EAbort or its descendant EQSBreak, so one handler for
 * EAbort catches both, but it must stand before a handler for Exception, their common base.
 */
#include "foundation/base/errors.h"

#include <cstdio>

namespace vessaro {

namespace {

const char* const kCrLf2 = "\r\n\r\n";
const char* const kNotSupposedToSee = "You're not supposed to see this message!\r\n\r\nContact Support!";

struct CodeText {
    HRESULT code;
    const char* text;
};

// Texts of the result codes the system meets; codes not listed have none.
const CodeText kCodeTexts[] = {
    {S_OK, "The operation completed successfully."},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied."},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {static_cast<HRESULT>(0x80030002u), "%1 could not be found."},
    {static_cast<HRESULT>(0x80030003u), "The path %1 could not be found."},
    {static_cast<HRESULT>(0x80030004u), "There are insufficient resources to open another file."},
    {static_cast<HRESULT>(0x80030005u), "Access Denied."},
    {static_cast<HRESULT>(0x80030008u), "There is insufficient memory available to complete operation."},
    {static_cast<HRESULT>(0x8003001Du), "A disk error occurred during a write operation."},
    {static_cast<HRESULT>(0x8003001Eu), "A disk error occurred during a read operation."},
    {static_cast<HRESULT>(0x80030020u), "The file %1 is being used by another program."},
    {static_cast<HRESULT>(0x80030050u), "%1 already exists."},
    {static_cast<HRESULT>(0x80030070u), "There is insufficient disk space to complete operation."},
    {static_cast<HRESULT>(0x800300FBu), "The file %1 is not a valid compound file."},
    {static_cast<HRESULT>(0x800300FCu), "The name %1 is not valid."},
    {static_cast<HRESULT>(0x80030102u), "Attempted to use an object that has ceased to exist."},
    {static_cast<HRESULT>(0x80030103u), "Unable to perform requested operation."},
    {static_cast<HRESULT>(0x80030109u), "The docfile has been corrupted."},
};

}  // namespace

// Searches in table order and copies the text out. The empty result for an unlisted code is what
// makes E_OrvikdataOleError fall back to the number.
std::string SystemMessageForCode(HRESULT code) {
    for (const CodeText& entry : kCodeTexts)
        if (entry.code == code) return entry.text;
    return {};
}

std::string SystemMessageForCode(HRESULT code, std::string_view subject) {
    std::string text = SystemMessageForCode(code);
    // The search resumes behind the inserted subject, so a subject that itself holds "%1" is not
    // expanded again and the loop ends. With the subject "a%1.txt", "%1 already exists." becomes
    // "a%1.txt already exists."; an empty subject just removes the placeholder.
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + subject.size()))
        text.replace(at, 2, subject);
    return text;
}

// The base class takes its text at construction and offers no way to change it, so a lambda
// chooses it inside the initializer list: the given message first, then the table's text, then the
// number.
E_OrvikdataOleError::E_OrvikdataOleError(const std::string& message, HRESULT code)
    : E_Orvikdata([&] {
          if (!message.empty()) return message;
          std::string text = SystemMessageForCode(code);
          if (!text.empty()) return text;
          char buffer[32];
          // Eight hex digits with leading zeros; the cast matches %x, which expects an unsigned
          // value. The unlisted code 0x80040154 gives "OLE error 80040154", 18 characters and the
          // terminator, which fits the buffer.
          std::snprintf(buffer, sizeof buffer, "OLE error %.8x", static_cast<unsigned>(code));
          return std::string(buffer);
      }()),
      code_(code) {}

void RaiseInternalError(const std::string& message, const std::string& context) {
    throw Exception("Internal error: " + message + kCrLf2 + "Context: " + context + kCrLf2 +
                    "Please notice support if this message is unexpected.");
}

void RaiseHostOrAddInError(const std::string& message, const std::string& context) {
    throw Exception("Internal error, either by host application or some addin: \r\n\r\n" + message +
                    kCrLf2 + "Context: " + context + kCrLf2 +
                    "Please notice support (or the addin-vendor) if this message is unexpected.");
}

// Goes through RaiseInternalError, so the routine's name ends up in the context part of the text.
void RaiseNilParameterError(const std::string& routine, const std::string& parameter) {
    RaiseInternalError("Parameter: " + parameter + " was nil, which is not allowed.",
                       "Method/Routine: " + routine);
}

void RaiseUnexpectedError(const std::string& context, const std::string& message) {
    throw Exception("Unexpected error occurred in " + context + "." + kCrLf2 + message + kCrLf2 +
                    "Contact support if this message is completely unexpected!");
}

void RaiseUnknownError(const std::string& context, const std::string& message) {
    throw Exception("Unknown error occurred in " + context + "." + kCrLf2 + message + kCrLf2 +
                    "Contact support if this message is completely unexpected!");
}

void RaisePreconditionViolated(const std::string& context, const std::string& message) {
    throw Exception("Precondition violated in: " + context + kCrLf2 + message + kCrLf2 +
                    "This is most likely a bug!" + kCrLf2 + "Contact support if this event is utterly surprising!");
}

void CheckPrecondition(bool condition, const std::string& context, const std::string& conditionText) {
    if (!condition)
        RaisePreconditionViolated(context, "The following condition was not satisfied:\r\n" + conditionText);
}

void RaiseClassNotComplete(const std::string& className, const std::string& methodName) {
    throw Exception("The following class is not completely implemented: " + className + kCrLf2 +
                    "The following method must be overriden to make the class function as expected:" +
                    "\r\n" + methodName + kCrLf2 + "This is a bug!" + kCrLf2 + "Contact support!");
}

void AbortSilently() { throw EAbort(kNotSupposedToSee); }

// Same text as AbortSilently; only the type lets a handler tell a break from another silent stop.
void RaiseBreak() { throw EQSBreak(kNotSupposedToSee); }

void RaiseAssertionFailed(const char* unit, int line, const std::string& message) {
    throw EAssertionFailed((message.empty() ? std::string("Assertion failure") : message) + " (" + unit +
                           ", line " + std::to_string(line) + ")");
}

void CheckAssigned(const void* object, const std::string& message) {
    if (!object) throw Exception(message);
}

// Not to be mixed with HRESULT values: here 0 is a failure, while Failed counts 0 as success.
bool IsSuccessCode(int code) { return code == 1 || code == 4; }

void CheckSuccess(int code, const std::string& message) {
    if (!IsSuccessCode(code)) throw Exception(message);
}

// Only negative codes throw, so S_FALSE (1) passes like S_OK. The empty message makes the
// constructor look the text up: E_FAIL arrives as "Unspecified error".
void CheckOleResult(HRESULT code) {
    if (Failed(code)) throw E_OrvikdataOleError(std::string(), code);
}

}  // namespace vessaro
