// Reading the elements of a project file into the project model.

#include "project/file/project_file_loader.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "project/database/db_schema_docs.h"
#include "project/file/project_properties_xml.h"
#include "project/file/reference_expansion.h"
#include "project/outputs/output_engines.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Each element child named so (ASCII case ignored), in file order.
template <class Visit>
void ForEachChildNamed(const TSGML_element& parent, const char* name, Visit visit) {
    // Only direct children are visited. Text between the elements fails the cast and is passed
    // over.
    for (int i = 0; i < parent.GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(parent.GetSubItem(i));
        if (child && SameText(child->GetName(), name)) visit(*child);
    }
}

const TSGML_element* Child(const TSGML_element& parent, const char* name) { return parent.FindSubElement(name, 1); }

// An engine whose instance can be had.
IntfPtr<IQ4XComponent> AvailableEngine(IQ4XApplication& registry, const std::string& name) {
    // A name with a separator would reach into other categories.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) return nullptr;
    IntfPtr<IQ4XComponent> engine = registry.FindComponentByPath(kOutputEnginesPath + name, false);
    // An engine that is registered but not available counts as missing, so the caller goes on to
    // its fallback.
    return engine && engine->IsAvailable() ? engine : nullptr;
}

}  // namespace

// The lists are added to, not replaced, so the project has to be reset before this runs, as
// TVessaroProject::Load does. A part is looked up by its element name, so the order of the parts
// in the file does not matter, and a missing element leaves that part untouched. The list of
// outputs is made first because ReadOutputs uses it without a test.
void TVessaroProjectLoader::Load(const TSGML_element& root) {
    // A loaded project always has its list of outputs, empty or not.
    if (!project_.GetOutputs()) project_.SetOutputs(IntfPtr<IQ4ROutputs>(new TQ4ROutputs(project_)));
    project_.SetName(ExpandedAttribute(root, "Name"));
    if (const TSGML_element* properties = Child(root, "Properties"))
        ReadProjectProperties(*properties, *project_.GetProperties(), project_.SealedSecrets(), "the project");
    if (const TSGML_element* delphi = Child(root, "Delphi")) ReadDelphi(*delphi);
    if (const TSGML_element* topics = Child(root, "TopicFiles")) {
        // The master file's name is an attribute beside the list, not an entry of it; nothing here
        // requires that the list contain it.
        project_.GetMasterTopicFile()->SetName(ExpandedAttribute(*topics, "Master"));
        ReadFileList(*topics, *project_.GetTopicFiles());
    }
    if (const TSGML_element* categories = Child(root, "CategoryFiles"))
        ReadFileList(*categories, *project_.GetCategoryFiles());
    if (const TSGML_element* rtf = Child(root, "WinHelpRTFFiles")) ReadFileList(*rtf, *project_.GetWinHelpRTFFiles());
    // Each entry is sorted in by name as it is added, so the order of the elements in the file is
    // not kept.
    if (const TSGML_element* docs = Child(root, "DBSchemaDocs"))
        ForEachChildNamed(*docs, "DBSchemaDoc", [&](const TSGML_element& entry) {
            project_.GetDBSchemaDocs().ReadElement(entry, project_.SealedSecrets());
        });
    if (const TSGML_element* outputs = Child(root, "Outputs")) ReadOutputs(*outputs);
}

void TVessaroProjectLoader::ReadDelphi(const TSGML_element& delphi) {
    TQ4RProject_Delphi& part = project_.Delphi();
    if (const TSGML_element* defines = Child(delphi, "Defines"))
        ForEachChildNamed(*defines, "Define",
                          [&](const TSGML_element& define) { part.GetDefines()->Add(ExpandedText(define)); });
    if (const TSGML_element* directories = Child(delphi, "SourceDirectories"))
        ForEachChildNamed(*directories, "SourceDirectory", [&](const TSGML_element& element) {
            // The new directory is in the project's list already and is filled in place. Its two
            // directory names are stored as written, unresolved, so that saving gives the same
            // text back.
            const IntfPtr<TQ4RSourceDirectory> directory = part.SourceDirectories().AddNew();
            directory->SetName(ExpandedAttribute(element, "Name"));
            directory->GetSourceDir()->SetName(ExpandedAttribute(element, "SourceDir"));
            directory->GetDocDir()->SetName(ExpandedAttribute(element, "DocDir"));
            ForEachChildNamed(element, "File",
                              [&](const TSGML_element& file) { directory->AddFile(ExpandedText(file)); });
        });
    if (const TSGML_element* images = Child(delphi, "ComponentImageFiles"))
        ReadFileList(*images, *part.GetComponentImageFiles());
}

// Every child element counts as a file, whatever its tag: the writer uses "TopicFile",
// "CategoryFile" or "File" depending on the list. The names are made by the project's factory,
// which lets relative ones resolve against the project directory.
void TVessaroProjectLoader::ReadFileList(const TSGML_element& list, IQ4XFilenames& files) {
    const IntfPtr<IQ4XFileAndDirectoryNameFactory> factory = project_.GetFileNameFactory();
    if (!factory) RaiseInternalError("The project has no file-name factory.", "TVessaroProjectLoader.ReadFileList");
    for (int i = 0; i < list.GetSubItemCount(); ++i)
        if (const auto* file = dynamic_cast<const TSGML_element*>(list.GetSubItem(i)))
            files.Add(factory->CreateFilename(ExpandedText(*file)));
}

void TVessaroProjectLoader::ReadOutputs(const TSGML_element& outputs) {
    ForEachChildNamed(outputs, "Output", [&](const TSGML_element& output) { ReadOutputElement(output); });
    // Looked up only after every output has been added, since the default may be any of them, the
    // last included.
    const IntfPtr<IQ4ROutput> defaultOutput = project_.GetOutputs()->FindByName(ExpandedAttribute(outputs, "Default"));
    project_.SetDefaultOutput(defaultOutput.get());
}

// Name and engine stand in for each other when one is missing: an element with only Name="HTML"
// asks for the engine "HTML", and one with only Engine="HTML" gives an output named "HTML". When
// both are missing both stay empty, and AvailableEngine refuses the empty name.
void TVessaroProjectLoader::ReadOutputElement(const TSGML_element& element) {
    std::string engineName = ExpandedAttribute(element, "Engine");
    std::string name = ExpandedAttribute(element, "Name");
    if (name.empty()) name = engineName;
    if (engineName.empty()) engineName = name;
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    IntfPtr<IQ4XComponent> engine = registry ? AvailableEngine(*registry, engineName) : nullptr;
    // An engine this installation lacks does not stop the load: the output keeps its name and is
    // attached to the "Unknown" engine. Only when that one cannot be had either does the load
    // fail.
    if (!engine && registry) engine = AvailableEngine(*registry, "Unknown");
    if (!engine)
        RaiseInternalError("The 'Unknown' Output Engine isn't available", "TVessaroProjectLoader.ReadOutputElement");
    const IntfPtr<IQ4ROutput> output = project_.GetOutputs()->AddNew(name, engine.get());
    const IntfPtr<IQ4ROutputEngineSettings> settings = output ? output->GetEngineSettings() : nullptr;
    // Tested even when the element has no "Properties", so that every output that is loaded has
    // settings with properties. WriteOutputs relies on this.
    if (!settings || !settings->GetProperties())
        RaiseInternalError("The new output has no engine settings.", "TVessaroProjectLoader.ReadOutputElement");
    // The description passed last names the owner of the properties, as "the project" does for the
    // project's own.
    if (const TSGML_element* properties = Child(element, "Properties"))
        ReadProjectProperties(*properties, *settings->GetProperties(), project_.SealedSecrets(),
                              "the output \"" + name + "\"");
}

}  // namespace vessaro
