// The meta-schema: the vocabulary of schema files.

#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/builtin_schemas_building.h"

namespace vessaro {

using namespace schema_building;

namespace {

// Used with an empty default, so leaving the attribute out is not the same as writing "no".
const std::vector<std::string> kYesNo = {"yes", "no"};
const std::vector<std::string> kParagraphs = {"p", "note", "warning", "tip"};

// An element choice type with breaks around both tags.
TSGML_DTD_Element* Container(TSGML_DTD& s, const std::string& name, const std::vector<std::string>& children) {
    TSGML_DTD_Element* t = Define(s, name, kContentElementChoice, 1, "1111", "000");
    // Children are given by name and may be defined later: QSSchema lists SetDefs and Doc before
    // either type exists.
    Allow(t, children);
    return t;
}

// An empty type naming something by its required Name.
void Reference(TSGML_DTD& s, const std::string& name) {
    TSGML_DTD_Element* t = Define(s, name, kContentEmpty, 1, "1111", "000");
    Attributes(t, {Required("Name")});
    t->AddDisplayNameAttRef("Name");
}

void DefineStructure(TSGML_DTD& s) {
    TSGML_DTD_Element* t = Container(s, "QSSchema", {"Doc", "SetDefs", "ElementTypes"});
    Attributes(t, {Required("Name"), {"ExplicitSchemaName", kAttributeImplied, "", kYesNo}});

    // IsCollection marks the wrappers ElementTypes, SetDefs, AttDefs and DisplayNames.
    Container(s, "ElementTypes", {"ElementType"})->IsCollection = 1;
    Container(s, "SetDefs", {"ElementSetDef"})->IsCollection = 1;

    t = Container(s, "ElementSetDef",
                  {"Doc", "Any", "IncludeSet", "ExcludeSet", "IncludeElement", "ExcludeElement"});
    Attributes(t, {Required("Name")});
    t->AddDisplayNameAttRef("Name");

    // The first four are used to compose element sets and content; AttRef and ElementRef are the
    // children of DisplayNames.
    for (const char* name : {"IncludeSet", "ExcludeSet", "IncludeElement", "ExcludeElement", "AttRef", "ElementRef"})
        Reference(s, name);

    // The last five children are the ways to state a type's content. This list only permits them
    // and does not itself demand exactly one.
    t = Container(s, "ElementType", {"Doc", "AttDefs", "DisplayNames", "Mixed", "Choice", "Any", "Empty", "CData"});
    Attributes(t, {Required("Name"), {"IsCollection", kAttributeImplied, "", kYesNo},
                   {"IsRootCandidate", kAttributeImplied, "", kYesNo}});
    t->AddDisplayNameAttRef("Name");

    Container(s, "Mixed", {"Any", "IncludeElement", "IncludeSet", "ExcludeElement"});
    t = Container(s, "Choice", {"Any", "IncludeElement", "IncludeSet", "ExcludeElement"});
    // Free text as far as this schema goes; nothing here restricts the two to numbers.
    Attributes(t, {{"MinOccur"}, {"MaxOccur"}});

    t = Define(s, "Any", kContentEmpty, 1, "1111", "000");
    // The three values are spelled like the namespace wildcards of XML Schema.
    Attributes(t, {{"namespace", kAttributeImplied, "", {"##any", "##other", "##local"}}});
    Define(s, "Empty", kContentEmpty, 1, "1111", "000");
    Define(s, "CData", kContentEmpty, 1, "1111", "000");

    Container(s, "AttDefs", {"AttDef"})->IsCollection = 1;
    // Enumeration is an optional child, so an attribute can be declared without a list of values.
    t = Container(s, "AttDef", {"Doc", "Enumeration"});
    Attributes(t, {Required("Name"), {"Default"}, {"Required", kAttributeImplied, "", kYesNo}});
    t->AddDisplayNameAttRef("Name");

    Container(s, "Enumeration", {"EnumItem"});
    // Not made with Container, because its breaks are "1001": none directly inside the tags.
    t = Define(s, "EnumItem", kContentElementChoice, 1, "1001", "000");
    Allow(t, {"Doc"});
    Attributes(t, {Required("Name")});
    t->AddDisplayNameAttRef("Name");

    Container(s, "DisplayNames", {"AttRef", "ElementRef"})->IsCollection = 1;
}

void DefineDocumentation(TSGML_DTD& s) {
    Container(s, "Doc", {"Summary", "Desc", "Deprecated", "Keywords"});
    // Unlike Desc, these three get no child list.
    for (const char* name : {"Summary", "Deprecated", "Keywords"}) Define(s, name, kContentMixed, 1, "1001", "000");
    Allow(Define(s, "Desc", kContentMixed, 1, "1001", "000"), kParagraphs);

    for (const char* name : {"Note", "Warning", "Tip"}) {
        TSGML_DTD_Element* t = Define(s, name, kContentMixed, 1, "1001", "201");
        Allow(t, kParagraphs);
        // Of the four names in kParagraphs this leaves only p. The spellings differ in case,
        // "note" there and "Note" here, so the removal relies on matching that ignores case.
        t->RemoveAllowedSubElements({"Note", "Warning", "Tip"});
    }

    TSGML_DTD_Element* t = Define(s, "P", kContentMixed, 0, "1001", "201");
    Attributes(t, {{"Align", kAttributeDefault, "Left", {"Left", "Right", "Center", "Justify"}}});
    Allow(t, kParagraphs);
    // Removes all four names just allowed, so a paragraph ends up with no child elements. The
    // remaining names, such as Pre and UL, were not in the list to begin with.
    t->RemoveAllowedSubElements({"P", "Note", "Tip", "Warning", "Pre", "BH", "UL", "OL", "WT", "Related", "HR", "h1",
                                 "h2", "h3", "h4", "h5", "h6"});
}

}  // namespace

TDTD_QSSchema::TDTD_QSSchema() : TSGML_DTD("QSSchema") {
    // The structure types already refer to Doc, which the next call defines; Prepare follows once
    // both groups exist.
    DefineStructure(*this);
    DefineDocumentation(*this);
    Prepare();
}

TSGML_DTD& TheQSSchemaDTD() {
    // Constructed once, on the first call, as the schema name can be prepared only once.
    static TDTD_QSSchema schema;
    return schema;
}

}  // namespace vessaro
