#pragma once
// Help-source documents for tests, parsed from text as the converters get
// them: against the help-source schema, whitespace normalised.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/builtin_schemas.h"
#include "foundation/document_element.h"
#include "foundation/document_loading.h"
#include "foundation/document_tree.h"
#include "foundation/markup_parser_registration.h"
#include "foundation/ui_host.h"

namespace vessaro::testing_support {

// The root element of the text; a text that does not parse fails the test.
inline std::unique_ptr<TSGML_element> ParseHelpSource(const std::string& text) {
    RegisterMarkupParser();
    // Parse errors are shown by a quiet host of its own; the caller's comes back.
    IqsUserInterfaceHost* previous = &UIHost();
    TqsHeadlessHost host;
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
