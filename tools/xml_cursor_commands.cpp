// xml at-cursor: what the XML editor's commands see at a text position:
// the innermost open element, the start tag around the position and the
// element types Element Picklist would offer there, with their images.

#include <iostream>
#include <string>
#include <vector>

#include "app/vessaro/registration.h"
#include "editors/schemas/element_at_cursor.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/schemas/script_provider.h"
#include "editors/xml/xml_memo_controller.h"
#include "editors/xml/xml_syntax_memo.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_io.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/components/auto_registration.h"
#include "framework/components/component_registry.h"
#include "framework/components/q4x_objects.h"
#include "tools/document_type_name.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Printed when the arguments cannot be read. The command table holds its own copy of the syntax,
// so both change together.
constexpr const char* kAtCursorUsage = "xml at-cursor [--schema NAME] [--context TYPE] FILE OFFSET";

struct TCursorArguments {
    std::string schema;
    std::string context;
    std::string file;
    // Kept as text until the file has been read, because the upper limit is the file's length and
    // the error message quotes the argument as typed.
    std::string offset;
};

// Options and positional arguments may be mixed in any order. Only a double dash marks an option,
// so "-5" counts as positional and is later refused with the message about the range of OFFSET
// rather than with the usage.
bool ReadCursorArguments(const std::vector<std::string>& args, TCursorArguments& parsed) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The argument after the option is its value whatever it looks like. An option standing
        // last has none and ends in the refusal below.
        if ((args[i] == "--schema" || args[i] == "--context") && i + 1 < args.size())
            (args[i] == "--schema" ? parsed.schema : parsed.context) = args[i + 1], ++i;
        else if (args[i].rfind("--", 0) != 0)
            positional.push_back(args[i]);
        else
            return false;
    }
    if (positional.size() != 2) return false;
    parsed.file = positional[0];
    parsed.offset = positional[1];
    return true;
}

// The program's registrations, registry and application object (its
// services: the element at the caret and the schema image lists).
class CursorApplication {
public:
    // The component registry is set before the application object is created, and the standard
    // categories are registered before the automatic registrations that follow.
    CursorApplication() {
        RegisterAllComponents();
        TheComponentRegistry() = CreateQ4XApplication();
        app_ = CreateQ4XApplicationObject<TqsVessaroApplication>(&window_);
        app_->RegisterStandardCategories();
        SetTheQ4XApp(app_.get());
        app_->RegisterAutoRegistered(true);
        TheApp() = IntfPtr<IqsApplication>(app_.get());
    }
    // Takes down what the constructor set up: the global application references go before the
    // object is released, and the registry, set first, is cleared last. Shutdown is called only
    // while the add-in containers exist.
    ~CursorApplication() {
        TheApp().reset();
        window_.Forget();
        if (app_->GetAddInContainers()) app_->Shutdown();
        ClearTheQ4XApp();
        app_.reset();
        TheComponentRegistry() = nullptr;
    }
    // A copy would run the same teardown of the global objects a second time, so copying is ruled
    // out.
    CursorApplication(const CursorApplication&) = delete;
    CursorApplication& operator=(const CursorApplication&) = delete;

private:
    // Declared before app_, which was given its address, so the window is destroyed after the
    // application reference.
    HeadlessMainWindow window_;
    IntfPtr<TqsVessaroApplication> app_;
};

// Prints three parts in a fixed order: the element's name, the start tag line, then one line for
// each type that can be inserted. Readers of the output depend on that order, so an empty name
// still takes up its line.
int AtCursor(const std::vector<std::string>& rawArgs, std::ostream& out) {
    TCursorArguments args;
    if (!ReadCursorArguments(rawArgs, args)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool " << kAtCursorUsage << '\n';
        return 2;
    }
    const std::string text = ReadFileBytes(args.file);
    int offset = -1;
    try {
        std::size_t used = 0;
        // The count of characters used catches trailing text: "12abc" yields 12 with 2 of 5
        // characters used and is set back to -1. Text that is no number at all throws and leaves
        // -1, so both end in the range check.
        offset = std::stoi(args.offset, &used);
        if (used != args.offset.size()) offset = -1;
    } catch (const std::exception&) {
    }
    // The length itself is allowed, as the caret may stand behind the last byte: a file of 10
    // bytes takes 0 to 10.
    if (offset < 0 || offset > static_cast<int>(text.size()))
        throw Exception("OFFSET must be a number from 0 to the file's length (" + std::to_string(text.size()) +
                        "): " + args.offset);

    // Created before the schema lookups and declared before the memo, the controller and the
    // images, so it outlives them.
    CursorApplication application;
    std::string schemaName = args.schema;
    if (schemaName.empty()) {
        bool hasDocType = false;
        schemaName = DocumentTypeName(text, hasDocType);
        if (schemaName.empty()) throw Exception(args.file + " shows no document type; name a schema with --schema.");
    }
    TSGML_DTD* schema = GetDTDByName(schemaName);
    const TSGML_DTD_Element* context = nullptr;
    if (!args.context.empty()) {
        // The context type must belong to the chosen schema, so the schema has to be settled
        // first.
        context = schema->FindElementType(args.context);
        if (!context) throw Exception("The schema " + schema->Name + " has no element type " + args.context);
    }

    TqsXMLSyntaxMemo memo;
    memo.LoadFromBytes(text);
    // The memo is given names and not pointers. A missing context is passed as an empty name.
    memo.SetSchema(schema->Name);
    memo.SetParentElement(context ? context->Name : std::string());
    memo.SetParser(IntfPtr<IqsSyntaxMemoParser>(ScriptProvider().GetParser(schema->Name)));
    // A selection of length 0 is a plain caret. It is set after the text is loaded, since the
    // offset counts into that text.
    memo.SetSelection(offset, 0);

    std::string name;
    bool failed = false;
    GetElementAtCursorProvider()->GetElementAtCursor(memo, schema, name, failed, context);
    out << name << '\n';

    IntfPtr<TqsStandardXMLSyntaxMemoController> controller = MakeInterface<TqsStandardXMLSyntaxMemoController>();
    // The controller is told the schema before its driver and its list of insertable types are
    // asked.
    controller->GetCurrentDTDProvider()->AddDTD(schema);
    int start = -1;
    int end = -1;
    // The end is the position of the tag's last character, hence the added 1: start 4 and end 8
    // cut out 5 characters. The positions fit text because the memo was loaded from the same
    // bytes.
    if (controller->Driver()->FindStartTagAroundCaret(memo, start, end))
        out << start << ' ' << end << ' ' << text.substr(static_cast<std::size_t>(start),
                                                         static_cast<std::size_t>(end - start + 1))
            << '\n';
    else
        out << "no tag\n";

    const IntfPtr<IqsXMLEditor_SchemaImageList> images = SchemaImageListFor(*schema);
    // Without an image list for the schema the types are still printed, each with the index -1.
    for (const auto& [typeName, type] : controller->InsertableTypesAtCursor(memo, *schema))
        out << typeName << ' ' << (images ? images->GetImageIndexForType(type) : -1) << '\n';
    return 0;
}

}  // namespace

void AddXmlCursorCommands(CommandTable& table) {
    table.push_back({"xml at-cursor", "[--schema NAME] [--context TYPE] FILE OFFSET",
                     "prints what the XML editor's commands see at the byte OFFSET: the innermost open element "
                     "(an empty line when none), the start tag around it as 'start end text' or 'no tag', and the "
                     "element types the pick list offers, one a line with its image index. The schema is the "
                     "document type's unless NAME is given; TYPE stands for the context when nothing is open",
                     kAnyArgumentCount, AtCursor});
}

}  // namespace vessaro::tool
