// xml preview: the HTML preview the XML editor shows of a document's root
// element, written by the preview generator of the document's type.

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "editors/previews/preview_addins.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_io.h"
#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/markup_parser.h"
#include "foundation/markup/xml_writer.h"
#include "foundation/messages/message_viewers.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/components/q4x_objects.h"
#include "tools/document_type_name.h"
#include "tools/loaded_packages.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The program's registrations, the packages beside it (the schemas among
// them) and the add-ins, for the life of the command.
class PreviewApplication {
public:
    // The command offers no package options, so the packages are loaded with the default ones.
    // They are loaded before the application object is created and registers its add-ins.
    PreviewApplication() : packages_(PackageOptions{}) {
        app_ = CreateQ4XApplicationObject<TqsVessaroApplication>(&window_);
        app_->RegisterStandardCategories();
        SetTheQ4XApp(app_.get());
        // As the program starts: the add-ins installed into their categories.
        app_->RegisterAutoRegistered(true);
    }
    // The add-ins are shut down and the global reference cleared before the object is released.
    // The packages go last, after this body, because packages_ is the first member.
    ~PreviewApplication() {
        window_.Forget();
        if (app_->GetAddInContainers()) app_->Shutdown();
        ClearTheQ4XApp();
        app_.reset();
    }
    // The destructor clears a global reference, so there must be one owner only.
    PreviewApplication(const PreviewApplication&) = delete;
    PreviewApplication& operator=(const PreviewApplication&) = delete;

private:
    // The order of the members matters: they are destroyed from the last to the first, so the
    // packages and the window outlive app_.
    LoadedPackages packages_;
    HeadlessMainWindow window_;
    IntfPtr<TqsVessaroApplication> app_;
};

int PreviewUsage() {
    std::cerr << "vessaro-tool: usage: vessaro-tool xml preview FILE [-o OUT]\n";
    return 2;
}

// Finds the document type and its generator before parsing, so a type without a preview fails
// early. The HTML is built completely in memory and only then written.
int Preview(const std::vector<std::string>& args, std::ostream& out) {
    std::string file;
    std::string target;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A second -o is refused, because target is already filled and a leading dash rules the
        // argument out as a file name. The value after -o may begin with a dash.
        if (args[i] == "-o" && i + 1 < args.size() && target.empty())
            target = args[++i];
        else if (file.empty() && args[i].rfind("-", 0) != 0)
            file = args[i];
        else
            return PreviewUsage();
    }
    if (file.empty()) return PreviewUsage();

    // These bytes serve only to find the document type. The parser below reads the file itself.
    const std::string bytes = ReadFileBytes(file);
    bool hasDocType = false;
    const std::string type = DocumentTypeName(bytes, hasDocType);
    if (type.empty()) throw Exception(file + " shows no document type.");

    // Declared before the generator, the parser and the document, so the packages and add-ins stay
    // in place until those are gone.
    PreviewApplication application;
    IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> generator = FindHTMLPreviewGenerator(type);
    if (!generator) throw Exception("No HTML preview generator for the document type " + type + ".");

    // A type without a known schema (no grammar schema ships) is read
    // against one that takes any element.
    std::unique_ptr<TSGML_DTD> anyElement;
    // This pointer owns nothing: it refers to a registered schema or to the one held by
    // anyElement, which is declared before the document and so outlives it.
    TSGML_DTD* schema = FindDTDByName(type);
    if (!schema) {
        anyElement = MakeAnyElementSchema(type, hasDocType);
        schema = anyElement.get();
    }
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    // Needed so that the messages written below can tell where in the file they apply.
    parser->GetSettings()->SetCalculateMessagePositions(true);
    IntfPtr<IqsQ4RMLDocument> document = parser->ParseFile(
        IntfPtr<IqsSourceInfo>(new TqsSourceInfo(file, true, schema->Name, true)), false, schema, nullptr);
    // Written before the result is judged, so the reasons for a failed parse appear ahead of the
    // error. They go to standard error, which keeps the HTML on standard output unmixed.
    WriteMessages(parser->GetProcessingMessages().get(), std::cerr);
    // A document without a root element is refused too, since the generator is handed the root.
    if (!document || !document->GetRootElement()) throw Exception(file + " could not be read.");
    // As the editor's tree holds it.
    document->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);

    IntfPtr<IqsXMLWriter> writer(new TqsXMLWriter(false, false));
    generator->GenerateHTML(document->GetRootElement(), writer);
    // Takes the text into a string of its own, so the generator and the document can be released
    // before output. If generating throws, the target file has not been touched.
    const std::string html = writer->GetText();
    generator.reset();
    document.reset();
    if (target.empty())
        out << html;
    else
        WriteFileAtomically(target, html);
    return 0;
}

}  // namespace

// The number of arguments is left to Preview, which answers a wrong line with its usage and exit
// code 2.
void AddXmlPreviewCommands(CommandTable& table) {
    table.push_back({"xml preview", "FILE [-o OUT]",
                     "writes the HTML preview of the document's root element, made by the preview generator of "
                     "its document type, to OUT or standard output; a type without one is an error",
                     kAnyArgumentCount, Preview});
}

}  // namespace vessaro::tool
