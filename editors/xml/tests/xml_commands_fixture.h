/*
 * Sets up a complete XML editing environment for each test and takes it apart again afterwards.
 * SetUp registers the services with a new application, makes the help-source schema findable by
 * name, and then joins one memo to a new controller, element picker and inspector. Tests load text
 * with a marked caret, act on the memo or the controller, and read the effects from the
 * inspector's rows, the focus count and the beeps. Service queueing and the script provider are
 * shared by the whole run, while the application and the editing parts are per test. TearDown
 * undoes the global links before the base fixture ends.
 */
#pragma once
// An application with the XML editor's services (element at the caret,
// schema image lists, element inspectors) and an XML memo over the
// help-source schema, coloured by its generated script (our Sections.txt
// from the source tree), with the shared controller's parts fresh per test.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editors/memo/syntax_memo.h"
#include "editors/previews/preview_addins.h"
#include "editors/schemas/element_at_cursor.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/schemas/script_provider.h"
#include "editors/xml/element_inspector.h"
#include "editors/xml/element_picker.h"
#include "editors/xml/xml_editor_addin.h"
#include "editors/xml/xml_memo_controller.h"
#include "editors/xml/xml_syntax_memo.h"
#include "foundation/base/ansi_text.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/host/beep.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/components/auto_registration.h"
#include "framework/application/addins.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {

// Finds the schemas a test names.
class TestSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    // Walks the map instead of using find because names match without regard to case, while the
    // map's keys are ordered by case. An unknown name gives null.
    TSGML_DTD* FindDTD(const std::string& name) override {
        for (auto& [key, schema] : schemas)
            if (AnsiSameText(key, name)) return schema;
        return nullptr;
    }
    std::map<std::string, TSGML_DTD*> schemas;
};

class XMLCommandsFixture : public ApplicationFixture {
protected:
    void SetUp() override {
        ApplicationFixture::SetUp();
        RegisterMarkupParser();
        // The static runs the queueing once per process, however many tests use the fixture. The
        // line after it runs for every test, as each application needs its own registration.
        static const bool queued = [] {
            QueueSchemaImageLists();
            QueueElementAtCursorProvider();
            QueueElementInspectorProvider();
            // The XML editor and its previews, for the editor's tests.
            QueueHTMLPreviewGenerators();
            QueueXMLEditor();
            return true;
        }();
        (void)queued;
        app->RegisterAutoRegistered(true);
        TheApp() = IntfPtr<IqsApplication>(app.get());
        schemas = MakeInterface<TestSchemaProvider>();
        schemas->schemas["QSHelpSource"] = &TheHelpSourceDTD();
        // The lambda holds a counted reference of its own, so the provider lives until TearDown
        // replaces the lookup.
        IntfPtr<IqsDTDProvider> lookup(schemas.get());
        SetDTDProviderLookup([lookup] { return lookup; });

        controller = MakeInterface<TqsStandardXMLSyntaxMemoController>();
        picker = MakeInterface<TqsElementPicker>();
        controller->SetElementPicker(IntfPtr<IqsXMLElementPicker>(picker.get()));
        inspector = MakeInterface<TqsElementInspector>();
        memo.SetSchema("QSHelpSource");
        memo.SetController(IntfPtr<IqsSyntaxMemoController>(controller.get()));
        memo.SetElementInspector(IntfPtr<IqsXMLElementInspector>(inspector.get()));
        memo.SetParser(IntfPtr<IqsSyntaxMemoParser>(HelpSourceScript()));
        memo.SetWindow({nullptr, [this] { ++focusCount; }});
        // The beep count is only compared by difference. It is read last, so beeps during the
        // set-up don't count for the test.
        beepsBefore = BeepCount();
    }
    // The picker and inspector let go of their state while the memo is still joined to them. The
    // global lookup and application pointer are cleared before the base fixture tears down, so
    // neither carries over to the next test.
    void TearDown() override {
        picker->Presenter().Deactivate();
        inspector->Clear();
        memo.SetController(nullptr);
        memo.SetElementInspector(nullptr);
        SetDTDProviderLookup(nullptr);
        TheApp().reset();
        ApplicationFixture::TearDown();
    }

    static IntfPtr<TqsScriptParser> HelpSourceScript() {
        // One provider serves every test of the run. Its resource path is relative, so the tests
        // depend on the working directory; the fixed clock keeps the time of the run out of the
        // result.
        static TqsSyntaxMemoScriptProvider provider([] {
            ScriptProviderHooks hooks;
            hooks.programDirectory = [] { return std::string("../../../resources/"); };
            hooks.findSchema = [](const std::string& name) -> TSGML_DTD* {
                return SameText(name, "QSHelpSource") ? &TheHelpSourceDTD() : nullptr;
            };
            hooks.clock = [] { return std::time_t(0); };
            return hooks;
        }());
        return provider.GetParser("QSHelpSource");
    }

    // Loads the text and puts the caret at the position of the marker "|",
    // which is taken out.
    void Load(const std::string& textWithCaret) {
        // Only the first marker counts and is removed. "ab|c" loads "abc" with the caret at 2;
        // without a marker the caret goes to 0.
        const std::size_t caret = textWithCaret.find('|');
        std::string text = textWithCaret;
        if (caret != std::string::npos) text.erase(caret, 1);
        memo.LoadFromBytes(text);
        memo.SetSelection(caret == std::string::npos ? 0 : static_cast<int>(caret), 0);
    }
    int Beeps() const { return BeepCount() - beepsBefore; }
    // The caption must match exactly, case included; -1 means no such row, so check it before
    // using it as an index.
    int RowOf(const std::string& caption) const {
        for (std::size_t i = 0; i < inspector->Rows().size(); ++i)
            if (inspector->Rows()[i].caption == caption) return static_cast<int>(i);
        return -1;
    }

    TqsXMLSyntaxMemo memo;
    IntfPtr<TqsStandardXMLSyntaxMemoController> controller;
    IntfPtr<TqsElementPicker> picker;
    IntfPtr<TqsElementInspector> inspector;
    IntfPtr<TestSchemaProvider> schemas;
    int focusCount = 0;
    int beepsBefore = 0;
};

}  // namespace vessaro
