// Converting older project files.

#include "project/convert/old_project_converter.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/document_loading.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/q4x_strings.h"
#include "framework/properties/property_interfaces.h"
#include "project/convert/old_project_schemas.h"
#include "project/database/db_schema_docs.h"
#include "project/file/project_properties_xml.h"
#include "project/output_formats_loader.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Turns an old project file into a new one: it parses the file against the matching built-in
// schema, fills a fresh TVessaroProject from the element tree and saves that under the target
// name. ConvertOldProject drives the run; it picks the schema by extension, checks the root
// element and hands root and project to TL0Q4RProjectConverter. The converter fills what both
// kinds share, then the library part. Outputs must be added before the WinHelp settings are
// carried over, and Save comes last, so a conversion that throws never reaches it.
constexpr const char* kEngineError = "Internal error during conversion of output engine settings. ";

// The attribute's value (its default when left out); empty for an attribute
// the element's type does not define.
std::string Attr(const TSGML_element& element, const std::string& name) {
    // The definition is checked first because the two schemas differ: "MapsDir", for one, exists
    // only for help projects, and asking for it on a library project gives an empty string here.
    return element.IsAttributeDefined(name) ? element.GetAttributeValue(name) : std::string();
}

// Calls visit for each direct child element of that name, in file order and ignoring letter case.
// A null parent counts as having no children, so callers can pass the result of Child unchecked.
template <class Visit>
void ForEachChild(const TSGML_element* parent, const std::string& name, Visit visit) {
    if (!parent) return;
    for (int i = 0; i < parent->GetSubItemCount(); ++i) {
        // Sub-items need not be elements; the cast gives null for the others and they are passed
        // over.
        auto* child = dynamic_cast<TSGML_element*>(parent->GetSubItem(i));
        if (child && SameText(child->GetName(), name)) visit(*child);
    }
}

const TSGML_element* Child(const TSGML_element& parent, const std::string& name) {
    return parent.FindSubElement(name, 1);
}

// "Param" elements with Name and Value, "LongParam" elements with Name and
// text: the value is the trimmed text, else the trimmed Value.
void ReadParameters(const TSGML_element& parent, IQ4XTypedProperties& properties) {
    for (int i = 0; i < parent.GetSubItemCount(); ++i) {
        auto* child = dynamic_cast<TSGML_element*>(parent.GetSubItem(i));
        if (!child) continue;
        // Text wins over the attribute. A "Param" is declared empty, so its Value is used; a
        // "LongParam" has no Value attribute, so one with blank text ends up as an empty value.
        std::string value = TrimText(child->GetTextContent());
        if (value.empty()) value = TrimText(Attr(*child, "Value"));
        properties.SetValueByName(Attr(*child, "Name"), value, true);
    }
}

// Holds references to the parsed root and the target project and owns neither; both must outlive
// it. One object serves one conversion, as a second Convert would add the files and outputs again.
class TL0Q4RProjectConverter {
public:
    TL0Q4RProjectConverter(const TSGML_element& root, TVessaroProject& project, bool library)
        : root_(root), project_(project), library_(library) {}

    void Convert() {
        ConvertCommon();
        if (library_) ConvertLibrary();
    }

private:
    void ConvertCommon() {
        // The topic files sit under a different element name in each kind. Either may be left out:
        // ForEachChild accepts the null, and the Contents check below tests for it.
        const TSGML_element* sources = Child(root_, library_ ? "ExtraHelpSourceFiles" : "HelpSourceFiles");
        ForEachChild(sources, "File",
                     [&](const TSGML_element& file) { project_.GetTopicFiles()->AddNew()->SetName(Attr(file, "Name")); });
        ForEachChild(Child(root_, "ExtraRTFFiles"), "File", [&](const TSGML_element& file) {
            project_.GetWinHelpRTFFiles()->AddNew()->SetName(Attr(file, "Name"));
        });
        if (sources && !Attr(*sources, "Contents").empty())
            project_.GetMasterTopicFile()->SetName(Attr(*sources, "Contents"));
        ConvertOutputs();
        project_.SetName(Attr(root_, "Name"));
        const std::string delphi = Attr(root_, "DelphiVersion");
        if (!delphi.empty()) {
            // The first digit found decides: "Delphi 5" gives 5, while a text without digits or
            // one starting its number with 9 gives 0. An empty attribute leaves the project's
            // version untouched, which is the case for help projects, whose schema has no
            // DelphiVersion.
            const char digit = delphi.find_first_of("0123456789") == std::string::npos
                                   ? '0'
                                   : delphi[delphi.find_first_of("0123456789")];
            project_.SetDelphiVersion(digit >= '1' && digit <= '8' ? static_cast<std::uint8_t>(digit - '0') : 0);
        }
        // Runs after ConvertOutputs because it looks up the "WinHelp" output that method adds.
        ConvertWinHelpOutput();
    }

    void ConvertOutputs() {
        const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
        const IntfPtr<IQ4XComponentCategory> engines =
            registry ? registry->FindCategory(kOutputEnginesCategory) : nullptr;
        // Without the category no output can be made, so this ends the conversion even when the
        // old file lists no output engine.
        if (!engines) throw Exception(std::string(kEngineError) + "No Outputengines");
        IntfPtr<IQ4ROutputs> outputs = project_.GetOutputs();
        if (!outputs) {
            outputs = IntfPtr<IQ4ROutputs>(new TQ4ROutputs(project_));
            project_.SetOutputs(outputs);
        }
        // The outputs are added in this fixed order, whatever their order in the file. Engines of
        // other names are not converted.
        for (const char* format : {"WinHelp", "PlainHTML", "HTMLHelp"}) {
            const TSGML_element* old = nullptr;
            ForEachChild(&root_, "OutputEngine", [&](const TSGML_element& engine) {
                // The first engine of a format counts and later duplicates are ignored. Unlike
                // element names, the format name must match in letter case.
                if (!old && Attr(engine, "Name") == format) old = &engine;
            });
            if (!old) continue;
            const IntfPtr<IQ4XComponent> engine = engines->FindComponent(format);
            if (!engine) throw Exception(std::string(kEngineError) + "No Outputengine for format: " + format);
            const IntfPtr<IQ4ROutput> output = outputs->AddNew(engine->GetName(), engine.get());
            ReadParameters(*old, *output->GetEngineSettings()->GetProperties());
        }
    }

    // Carries the WinHelp options that old files keep as attributes of the root element over to
    // the settings of the WinHelp output. Does nothing when the file had no such engine.
    void ConvertWinHelpOutput() {
        const IntfPtr<IQ4ROutputs> outputs = project_.GetOutputs();
        const IntfPtr<IQ4ROutput> winHelp = outputs ? outputs->FindByName("WinHelp") : nullptr;
        if (!winHelp) return;
        const IntfPtr<IQ4ROutputEngineSettings> settings = winHelp->GetEngineSettings();
        const std::string hpj = Attr(root_, "HPJFilename");
        // A file name already set through the engine's own parameters takes precedence over the
        // root attribute.
        if (const auto help = Supports<IQ4ROutputEngineSettings_WinHelp>(settings.get()))
            if (!hpj.empty() && help->GetHPJFilename().empty()) help->SetHPJFilename(hpj);
        const auto maps = Supports<IQ4ROutputEngineSettings_MapFiles>(settings.get());
        if (!maps) return;
        // Set in every case, so the root attribute overrides what the parameters said; the schemas
        // give "No" when it is left out.
        maps->SetBuildMapFiles(StrToBooleanDef(Attr(root_, "Maps"), false));
        const std::string mapsDir = Attr(root_, "MapsDir");
        if (!mapsDir.empty() && maps->GetMapsDirectory()->GetName().empty()) {
            maps->GetMapsDirectory()->SetName(mapsDir);
            Logger().LogUserWarning("The maps directory " + mapsDir +
                                    " of the old project is not kept: the new project file holds none, so map "
                                    "files go to the output's own directory.");
        }
    }

    void ConvertLibrary() {
        TQ4RProject_Delphi& delphi = project_.Delphi();
        ForEachChild(Child(root_, "ComponentImages"), "File", [&](const TSGML_element& file) {
            delphi.GetComponentImageFiles()->AddNew()->SetName(Attr(file, "Name"));
        });
        ForEachChild(Child(root_, "FileGroups"), "FileGroup", [&](const TSGML_element& group) {
            const IntfPtr<TQ4RSourceDirectory> directory = delphi.SourceDirectories().AddNew();
            directory->GetSourceDir()->SetName(Attr(group, "SourceDir"));
            directory->GetDocDir()->SetName(Attr(group, "DocDir"));
            directory->SetName(Attr(group, "Name"));
            ForEachChild(&group, "File", [&](const TSGML_element& file) { directory->AddFile(Attr(file, "Name")); });
        });
        if (const TSGML_element* defines = Child(root_, "Defines")) {
            // The two flags become ordinary defines ahead of the listed ones: with Debug true,
            // Console false and a Define named " FOO ", the list receives DEBUG and FOO. Blank
            // names are dropped.
            if (StrToBooleanDef(Attr(*defines, "Debug"), false)) delphi.GetDefines()->Add("DEBUG");
            if (StrToBooleanDef(Attr(*defines, "Console"), false)) delphi.GetDefines()->Add("CONSOLE");
            ForEachChild(defines, "Define", [&](const TSGML_element& define) {
                const std::string name = TrimText(Attr(define, "Name"));
                if (!name.empty()) delphi.GetDefines()->Add(name);
            });
        }
        ForEachChild(Child(root_, "DBSchemaDocs"), "DBSchemaDoc", [&](const TSGML_element& entry) {
            // ReadElement must come first: it gives the entry the property set of its driver,
            // which the old "CustomParams" values are then written into.
            TQ4R_DBSchemaDoc* doc = project_.GetDBSchemaDocs().ReadElement(entry, project_.SealedSecrets());
            if (const TSGML_element* params = Child(entry, "CustomParams")) ReadParameters(*params, *doc->GetProperties());
        });
    }

    const TSGML_element& root_;
    TVessaroProject& project_;
    bool library_;
};

}  // namespace

bool IsOldProjectFile(const std::string& fileName) {
    // Only the extension is judged; the file need not exist and is not opened.
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    return extension == ".LIBHPJ" || extension == ".USERHPJ" || extension == ".APPHPJ";
}

void ConvertOldProject(const std::string& sourceFile, const std::string& targetFile) {
    if (!FileExists(sourceFile)) throw Exception("Source Project doesn't exist: " + sourceFile);
    const std::string extension = UpperCase(ExtractFileExt(sourceFile));
    const bool library = extension == ".LIBHPJ";
    if (!library && extension != ".APPHPJ" && extension != ".USERHPJ") throw Exception("Unknown project type");
    TSGML_DTD& schema = library ? TheLibraryHelpProjectDTD() : TheHelpProjectDTD();
    IntfPtr<IqsQ4RMLDocument> document;
    // An EAbort from the parser leaves document null, which is reported below as a file that
    // cannot be parsed. Other exceptions pass to the caller unchanged.
    try {
        document = ParseDocumentFile(sourceFile, &schema);
    } catch (const EAbort&) {
    }
    const TSGML_element* root = document ? document->GetRootElement() : nullptr;
    // A file of another kind holds no project to convert.
    if (root && !root->IsNamed(library ? "QSLibraryHelpProject" : "QSHelpProject")) root = nullptr;
    if (!root) throw Exception("Unable to parse source project file: " + sourceFile);
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    // Takes the outputs, which were made with a reference to the project, out of it on every way
    // out, exceptions included. Declared after project, so it is destroyed first, while the
    // project is still alive.
    struct ReleaseOutputs {
        TVessaroProject& project;
        ~ReleaseOutputs() { project.SetOutputs(nullptr); }
    } release{*project};
    TL0Q4RProjectConverter(*root, *project, library).Convert();
    project->GetProjectFileName()->SetName(targetFile);
    project->Save();
}

}  // namespace vessaro
