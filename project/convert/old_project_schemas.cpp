// The two schemas of older project files.

#include "project/convert/old_project_schemas.h"

#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas_building.h"

namespace vessaro {

using namespace schema_building;

namespace {

// Builds the two schemas that old project files are parsed against. Each schema class defines its
// elements in its constructor through the small helpers here, shares the output engine and file
// list elements through DefineCommon, and ends with Prepare. The converter reads elements and
// attributes by the names given here, so a name changed on one side must be changed on the other.
const std::vector<std::string> kYesNo = {"Yes", "No"};

// A left-out attribute takes defaultValue, so it should be one of the two values in kYesNo.
TAttribute YesNo(const char* name, const char* defaultValue) {
    return {name, kAttributeDefault, defaultValue, kYesNo};
}

// Defines an element that holds the named children. Children are given by name and may be defined
// later, as the root elements do. The new element is returned so that Attributes can be applied to
// it in the same statement.
TSGML_DTD_Element* Container(TSGML_DTD& s, const std::string& name, const std::vector<std::string>& children) {
    TSGML_DTD_Element* t = Define(s, name, kContentElementChoice, 1, "1111", "000");
    Allow(t, children);
    return t;
}

TSGML_DTD_Element* Empty(TSGML_DTD& s, const std::string& name) {
    return Define(s, name, kContentEmpty, 1, "1111", "000");
}

// What both kinds share: output engines with their parameters, file lists.
void DefineCommon(TSGML_DTD& s) {
    // Param keeps its value in an attribute, LongParam as text; ReadParameters in the converter
    // relies on that difference.
    Attributes(Container(s, "OutputEngine", {"Param", "LongParam"}), {Required("Name"), {"Version"}});
    Attributes(Empty(s, "Param"), {Required("Name"), Required("Value")});
    Attributes(Define(s, "LongParam", kContentTextOnly, 1, "1001", "000"), {Required("Name")});
    Attributes(Empty(s, "File"), {Required("Name")});
    Container(s, "ExtraRTFFiles", {"File"});
}

class TLibraryHelpProjectDTD final : public TSGML_DTD {
public:
    TLibraryHelpProjectDTD() : TSGML_DTD("QSLibraryHelpProject") {
        TSGML_DTD& s = *this;
        // DelphiVersion has no default, so the converter can tell a file that names no version
        // from one that does. The converter does not carry over KWF and the two colours.
        Attributes(Container(s, "QSLibraryHelpProject",
                             {"OutputEngine", "Include", "FileGroups", "DBSchemaDocs", "ExtraHelpSourceFiles",
                              "ExtraRTFFiles", "Defines", "ComponentImages"}),
                   {{"Version"},
                    Required("Name"),
                    {"OutputFormat"},
                    {"HPJFilename"},
                    YesNo("Maps", "No"),
                    {"DelphiVersion", kAttributeImplied, "", {"1", "2", "3", "4", "5"}},
                    YesNo("KWF", "No"),
                    {"HTML_BGColor_Top"},
                    {"HTML_BGColor_Body"}});
        Attributes(Empty(s, "Include"), {YesNo("Implementation", "Yes"),
                                         YesNo("VerticalClassTrees", "No"),
                                         YesNo("HorizontalClassTrees", "No"),
                                         {"MaxVisibility", kAttributeDefault, "Protected",
                                          {"Private", "Protected", "Public"}}});
        DefineCommon(s);
        // Takes the same parameter elements as OutputEngine, which lets the converter read both
        // with one routine.
        Container(s, "CustomParams", {"Param", "LongParam"});
        Container(s, "FileGroups", {"FileGroup"});
        Attributes(Container(s, "FileGroup", {"File"}),
                   {Required("Name"), Required("SourceDir"), {"DocDir"}, {"OutputDir"}});
        Container(s, "ComponentImages", {"File"});
        Container(s, "DBSchemaDocs", {"DBSchemaDoc"});
        Attributes(Container(s, "DBSchemaDoc", {"CustomParams"}),
                   {Required("Name"), {"SchemaName"}, {"SchemaIdentifier"}, {"DocFilename"}, {"DriverID"},
                    {"DriverName"}});
        Attributes(Container(s, "ExtraHelpSourceFiles", {"File"}), {{"Contents"}, {"OutputDir"}});
        Attributes(Container(s, "Defines", {"Define"}), {YesNo("Debug", "No"), YesNo("Console", "No")});
        Attributes(Empty(s, "Define"), {Required("Name")});
        // Comes last, once every element named as a child above has its own definition.
        Prepare();
    }
};

class THelpProjectDTD final : public TSGML_DTD {
public:
    THelpProjectDTD() : TSGML_DTD("QSHelpProject") {
        TSGML_DTD& s = *this;
        // Unlike the library root, this one has MapsDir but no DelphiVersion; the converter treats
        // an undefined attribute as empty.
        Attributes(Container(s, "QSHelpProject", {"OutputEngine", "HelpSourceFiles", "ExtraRTFFiles"}),
                   {Required("Name"), {"HPJFilename"}, YesNo("Maps", "No"), {"MapsDir"}});
        DefineCommon(s);
        Attributes(Container(s, "HelpSourceFiles", {"File"}), {{"Contents"}, {"OutputDir"}});
        Container(s, "XMLDocuments", {"XMLDocument"});
        Attributes(Empty(s, "XMLDocument"), {Required("Name"), {"Type"}});
        Prepare();
    }
};

}  // namespace

TSGML_DTD& TheLibraryHelpProjectDTD() {
    // The local static is built by the first call and later calls return the same object, so
    // callers must not delete it.
    static TLibraryHelpProjectDTD schema;
    return schema;
}

TSGML_DTD& TheHelpProjectDTD() {
    static THelpProjectDTD schema;
    return schema;
}

}  // namespace vessaro
