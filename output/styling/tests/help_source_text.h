#pragma once
// Help-source documents for tests, parsed from text as the converters get
// them: against the help-source schema, whitespace normalised.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"

namespace vessaro::testing_support {

// The root element of the text; a text that does not parse fails the test.
inline std::unique_ptr<TSGML_element> ParseHelpSource(const std::string& text) {
    RegisterMarkupParser();
    // Parse errors are shown by a quiet host of its own; the caller's comes back.
    UserInterfaceHost* previous = &UIHost();
    HeadlessUserInterfaceHost host;
    host.SetOutput(nullptr);
    SetUIHost(&host);
    IntfPtr<IqsQ4RMLDocument> document = ParseDocumentText("InMemory", text, &TheHelpSourceDTD());
    SetUIHost(previous);
    EXPECT_TRUE(document) << text;
    if (!document) return nullptr;
    std::unique_ptr<TSGML_element> root = document->ExtractRootElement();
    root->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
    return root;
}

}  // namespace vessaro::testing_support
