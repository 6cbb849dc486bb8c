// The sample property set of the inspector's screenshots and tests.

#include "framework/qt/sample_properties.h"

#include "framework/properties/property_definitions.h"
#include "framework/properties/property_types.h"

namespace vessaro {

namespace {

// Turns a table of plain strings into a typed property set. Each row becomes a property class with
// its name, title, default value, documentation and type information, added in table order; the
// set is then created from all the classes together. The type column is the name handed to
// CreateStandardPropertyType, so it must be one that function knows.
struct SampleDefinition {
    const char* name;
    const char* title;
    const char* type;
    const char* value;
    const char* summary;
    const char* description;
};

// Values are written as strings whatever the type: a list of folders is joined by semicolons, and
// the enumeration holds an item's value, so "0" selects the item captioned "No".
constexpr SampleDefinition kDefinitions[] = {
    {"Title", "Title", "String", "Help for SampleLib", "The title of the help file",
     "<p>Shown in the caption of the help window.</p>"},
    {"Compress", "Compress", "Boolean", "Yes", "Whether the help file is compressed",
     "<p>A compressed file is smaller and slower to build.</p>"},
    {"OutputDir", "Output directory", "Directory", "/tmp/help", "Where the help file is written", ""},
    {"Sources", "Source directories", "DirectorySet", "/usr/share/doc;/no/such/folder",
     "The folders searched for units", "<p>Separated by semicolons; searched in order.</p>"},
    {"Compiler", "Help compiler", "Filename", "/usr/bin/hc", "The program that compiles the help file", ""},
    {"Warnings", "Warnings", "Enumeration", "0", "Which warnings the build reports",
     // The table an enumeration's documentation gets, its rows banded in grey.
     "<table border=\"0\" BGColor=\"#000000\"><tr><td><b><Font Color=\"#FFFFFF\">Value</Font></b></td>"
     "<td><b><Font Color=\"#FFFFFF\">Meaning</Font></b></td></tr>"
     "<tr BGColor=\"#EEEEEE\"><td>No</td><td>None at all</td></tr>"
     "<tr BGColor=\"#CCCCCC\"><td>Yes</td><td>The <i>usual</i> ones</td></tr></table>"},
};

}  // namespace

IntfPtr<IQ4XTypedProperties> SampleInspectorProperties() {
    // The set's properties hold their definitions.
    const IntfPtr<IQ4XPropertyClasses> classes(new TqsPropertyClasses);
    for (const SampleDefinition& sample : kDefinitions) {
        const IntfPtr<IQ4XPropertyClass> definition = classes->Add();
        definition->SetName(sample.name);
        definition->SetTitle(sample.title);
        definition->SetDefaultValue(sample.value);
        definition->GetDocumentation()->SetSummary(sample.summary);
        definition->GetDocumentation()->SetDescription(sample.description);
        // Only the type information is kept; the property type it comes from is a temporary.
        const IntfPtr<IQ4XPropertyTypeInfo> typeInfo = CreateStandardPropertyType(sample.type)->GetTypeInfo();
        PropertyTypeParameters parameters;
        // Every type is given the same parameters, though the items are meant for "Warnings" and
        // the file types for "Compiler". The values here must include that row's default "0".
        parameters.enumItems = {{"No", "0"}, {"Yes", "1"}, {"All", "2"}};
        parameters.fileTypes = {{"Programs", {"*"}}};
        // The parameters are read before the type information is attached, so the definition
        // receives it complete.
        typeInfo->ReadTypeParameters(parameters);
        definition->SetTypeInfo(typeInfo);
    }
    return classes->CreateTypedProperties(nullptr);
}

}  // namespace vessaro
