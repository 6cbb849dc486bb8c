// Reads the sections file of generated scripts through the markup parser.

#include "editors/schemas/script_sections.h"

#include <memory>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/document_loading.h"

namespace vessaro {

namespace {

// Parses the sections file against a small built-in schema and copies the text of each named
// Section into the slot with the same index in ScriptSectionNames. The schema is made once and
// handed to the parser on each load. Sections are looked up by their Name attribute, so their
// order in the file does not matter.
class TDTD_QSSMScriptSections : public TSGML_DTD {
public:
    TDTD_QSSMScriptSections() : TSGML_DTD("QSSMScriptSections") {
        TSGML_DTD_Element* root = AddElementType("QSSMScriptSections", 1, kContentElementChoice);
        root->SetAllowedSubElementsEx({"Section"}, false);
        TSGML_DTD_Element* section = AddElementType("Section", 1, kContentTextOnly);
        section->AddAttributeDef("Name", true, kAttributeRequired, "");
        // Line breaks inside a section matter, because the text becomes part of a script where
        // they end "//" comments.
        section->SetWhitespacePreformatted();
        section->AddDisplayNameAttRef("Name");
        Prepare();
    }
};

}  // namespace

TSGML_DTD& TheScriptSectionsDTD() {
    static TDTD_QSSMScriptSections* schema = new TDTD_QSSMScriptSections;  // lives to the end of the process
    return *schema;
}

ScriptSections LoadScriptSections(const std::string& fileName) {
    ScriptSections sections;
    TLogTask task("Loading script sections file: " + fileName);
    IntfPtr<IqsQ4RMLDocument> document = ParseDocumentFile(fileName, &TheScriptSectionsDTD());
    // Returns before Succeeded, so the task does not count as done.
    if (!document) return sections;
    TSGML_element* root = document->GetRootElement();
    for (int i = 0; i < kSectionCount; ++i) {
        const std::string name = ScriptSectionNames()[static_cast<size_t>(i)];
        // Without a root element each name takes the warning path below.
        TSGML_element* found = root ? root->FindFirstSpecificSubElementEx("Section", "Name", name, 2) : nullptr;
        if (!found) {
            Logger().LogUserWarning("Unable to find Section: " + name + " in TSyntaxMemo scriptssections file");
            continue;
        }
        std::string text = found->GetTextContent();
        // One section without text ends the whole load, and the sections copied so far are lost
        // with the local object.
        if (text.empty())
            throw Exception("[Building syntax coloring script] Missing section in section file: " + fileName);
        sections.texts[static_cast<size_t>(i)] = text;
    }
    // Also reached when sections were missing: success means the file was read, not that it was
    // complete.
    task.Succeeded();
    return sections;
}

}  // namespace vessaro
