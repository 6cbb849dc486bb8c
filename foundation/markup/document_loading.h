#pragma once
// Loading documents. The tree does not parse markup itself: the markup parser
// installs its parse routines here at start-up, and every loader of the
// system goes through them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/documents/document_tree.h"

namespace vessaro {

struct DocumentParsers {
    // Parses the file against the schema (nil: the parser's own choice),
    // with message positions calculated and errors shown. Nil when no
    // document results; the parser has then reported why.
    std::function<IntfPtr<IqsQ4RMLDocument>(const std::string& fileName, TSGML_DTD* schema)> ParseFile;
    // Parses text in memory as a source of that name, default settings,
    // errors shown. Nil when no document results.
    std::function<IntfPtr<IqsQ4RMLDocument>(const std::string& sourceName, std::string_view text, TSGML_DTD* schema)>
        ParseText;
    // Parses the file as ParseFile does but shows and logs nothing: nil on
    // any error, which the caller then parses again with ParseFile to report.
    // Safe on a work thread. Empty: files are parsed on the main thread only.
    std::function<IntfPtr<IqsQ4RMLDocument>(const std::string& fileName, TSGML_DTD* schema)> ParseFileQuietly = {};
};

// Replaces the installed parse routines (empty members remove them) and
// answers the ones replaced, so that a caller can put them back.
DocumentParsers SetDocumentParsers(DocumentParsers parsers);

// The installed routines; raise an internal error when none is installed.
IntfPtr<IqsQ4RMLDocument> ParseDocumentFile(const std::string& fileName, TSGML_DTD* schema);
IntfPtr<IqsQ4RMLDocument> ParseDocumentText(const std::string& sourceName, std::string_view text, TSGML_DTD* schema);

// True when the installed parser parses files quietly (on work threads).
bool CanParseDocumentFileQuietly();
// The installed quiet parse; raises an internal error when none is installed.
IntfPtr<IqsQ4RMLDocument> ParseDocumentFileQuietly(const std::string& fileName, TSGML_DTD* schema);

// Stop silently (EAbort) when no document results.
IntfPtr<IqsQ4RMLDocument> LoadDocumentFromFile(const std::string& fileName, TSGML_DTD* schema);
// The source is named "InMemory".
IntfPtr<IqsQ4RMLDocument> LoadDocumentFromString(std::string_view text, TSGML_DTD* schema);
// The caller owns the root element; the rest of the document goes.
std::unique_ptr<TSGML_element> LoadRootElementFromFile(const std::string& fileName, TSGML_DTD* schema);

}  // namespace vessaro
