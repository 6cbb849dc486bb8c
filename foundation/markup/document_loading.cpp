/*
 * Forwards each parse to a replaceable set of functions held in one process-wide object, and adds
 * loaders that abort when no document comes back. LoadRootElementFromFile runs through
 * LoadDocumentFromFile and ParseDocumentFile into the installed function, so SetDocumentParsers
 * has to be called before the first parse. The set has no lock of its own: exchange it while no
 * other thread parses.
 */
#include "foundation/markup/document_loading.h"

#include <utility>

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
// A function-local static is constructed on first use, so it is ready even for an installer that
// runs during static initialisation.
DocumentParsers& Parsers() {
    static DocumentParsers parsers;
    return parsers;
}
}  // namespace

// The whole set is exchanged: to change one routine, pass the others along too.
DocumentParsers SetDocumentParsers(DocumentParsers parsers) { return std::exchange(Parsers(), std::move(parsers)); }

IntfPtr<IqsQ4RMLDocument> ParseDocumentFile(const std::string& fileName, TSGML_DTD* schema) {
    // Calling an empty std::function would throw std::bad_function_call, which names neither the
    // cause nor the routine.
    if (!Parsers().ParseFile) RaiseInternalError("No markup parser is installed.", "ParseDocumentFile");
    return Parsers().ParseFile(fileName, schema);
}

IntfPtr<IqsQ4RMLDocument> ParseDocumentText(const std::string& sourceName, std::string_view text, TSGML_DTD* schema) {
    if (!Parsers().ParseText) RaiseInternalError("No markup parser is installed.", "ParseDocumentText");
    return Parsers().ParseText(sourceName, text, schema);
}

bool CanParseDocumentFileQuietly() { return static_cast<bool>(Parsers().ParseFileQuietly); }

IntfPtr<IqsQ4RMLDocument> ParseDocumentFileQuietly(const std::string& fileName, TSGML_DTD* schema) {
    if (!Parsers().ParseFileQuietly) RaiseInternalError("No quiet markup parser is installed.", "ParseDocumentFileQuietly");
    return Parsers().ParseFileQuietly(fileName, schema);
}

IntfPtr<IqsQ4RMLDocument> LoadDocumentFromFile(const std::string& fileName, TSGML_DTD* schema) {
    IntfPtr<IqsQ4RMLDocument> document = ParseDocumentFile(fileName, schema);
    if (!document) AbortSilently();
    return document;
}

IntfPtr<IqsQ4RMLDocument> LoadDocumentFromString(std::string_view text, TSGML_DTD* schema) {
    IntfPtr<IqsQ4RMLDocument> document = ParseDocumentText("InMemory", text, schema);
    if (!document) AbortSilently();
    return document;
}

std::unique_ptr<TSGML_element> LoadRootElementFromFile(const std::string& fileName, TSGML_DTD* schema) {
    const IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromFile(fileName, schema);
    QS_ASSERT(document, "L1SGMLUtilities");
    return document->ExtractRootElement();
}

}  // namespace vessaro
