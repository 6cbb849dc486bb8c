/*
 * Builds the element types, attributes and insert templates of the schema in one constructor, out
 * of small helpers that create a type and then add to it. Types refer to their children by name,
 * so a parent may be defined before the child it allows. Once the last type stands, two loops
 * settle which children the insert lists leave out, and only then is the schema prepared. Readers
 * and writers reach the single instance through TheUnitDocDTD and pick element types from its
 * members.
 */
#include "sourceanalysis/doctags/unit_doc_schema.h"

#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/builtin_schemas_building.h"

namespace vessaro {

using namespace schema_building;

namespace {

// Leaves out the single Example, which AddDocChildren adds only where it is asked for.
const std::vector<std::string> kDocChildren = {"Summary", "Desc", "Authors", "Examples", "CatRefs", "SeeAlso"};
const std::vector<std::string> kTrueFalse = {"true", "false"};

// Implied means that a document leaving the attribute out gets no default from the schema.
TAttribute TrueFalse(const char* name) { return {name, kAttributeImplied, "", kTrueFalse}; }

// Element choice with every element type's whitespace modes.
TSGML_DTD_Element* DefineType(TSGML_DTD& s, const std::string& name, std::uint8_t content, std::uint8_t blocks,
                              const char* breaks) {
    return Define(s, name, content, blocks, breaks, "000");
}

// The item is passed by name and may be defined later, as Params is before Param.
TSGML_DTD_Element* DefineCollection(TSGML_DTD& s, const std::string& name, std::uint8_t blocks, const char* breaks,
                                    const std::string& item) {
    TSGML_DTD_Element* t = DefineType(s, name, kContentElementChoice, blocks, breaks);
    Allow(t, {item});
    t->IsCollection = 1;
    return t;
}

// Own names, the documentation children, Example where asked, then the
// member lists.
void AddDocChildren(TSGML_DTD_Element* t, const std::vector<std::string>& own, bool withExample,
                    const std::vector<std::string>& members) {
    // For Class this adds Summary, Desc, Authors, Examples, CatRefs and SeeAlso, then Example,
    // then Methods, Properties and Events.
    t->AddAllowedSubElements(own);
    t->AddAllowedSubElements(kDocChildren);
    if (withExample) t->AddAllowedSubElements({"Example"});
    t->AddAllowedSubElements(members);
}

// A named item with a description only (Param, EnumItem, Exception).
void DefineNamedDescItem(TSGML_DTD& s, const std::string& name) {
    TSGML_DTD_Element* t = DefineType(s, name, kContentElementChoice, 1, "1001");
    Attributes(t, {Required("Name")});
    Allow(t, {"Desc"});
    // The same empty Desc stands in the template of the surrounding collection, so change the two
    // together.
    t->EndTemplate = "<Desc></Desc>";
}

void DefineNamedDescCollection(TSGML_DTD& s, const std::string& name, const std::string& item) {
    TSGML_DTD_Element* t = DefineCollection(s, name, 1, "1111", item);
    // The split falls inside the Name attribute: for Param the first part ends with the opening
    // quote, and the second starts with the closing quote, followed by an empty Desc and the end
    // tag.
    Templates(t, "<" + item + " Name=\"", "\"><Desc></Desc></" + item + ">");
}

}  // namespace

// The last two parameters are references to the schema's own members, which are filled here. The
// item's attributes are added in steps: Name, Params, Exclude and Exists for a routine, but only
// Name and Exclude for the other pairs.
void TDTD_QSUnitDoc::DefineItemPair(const std::string& collectionName, const std::string& itemName,
                                    const std::vector<std::string>& itemChildren, bool isRoutine,
                                    TSGML_DTD_Element*& collection, TSGML_DTD_Element*& item) {
    collection = DefineCollection(*this, collectionName, 0, "1111", itemName);
    item = DefineType(*this, itemName, kContentElementChoice, 0, "1111");
    Attributes(item, {Required("Name")});
    // This is an attribute; the Params child element that a routine also allows comes in through
    // itemChildren.
    if (isRoutine) Attributes(item, {{"Params"}});
    Allow(item, itemChildren);
    Attributes(item, {TrueFalse("Exclude")});
    if (isRoutine) Attributes(item, {TrueFalse("Exists")});
}

TDTD_QSUnitDoc::TDTD_QSUnitDoc() : TSGML_DTD(kUnitDocSchemaName) {
    TSGML_DTD& s = *this;
    DefineHelpSourceInlineElements(s, true);

    // The local t serves the types that no member keeps, and is reused for several of them.
    TSGML_DTD_Element* t = DefineType(s, "QSUnitDoc", kContentElementChoice, 0, "1111");
    Attributes(t, {{"Version"}, TrueFalse("ExplicitSummary")});
    AddDocChildren(t, {"Classes", "Interfaces", "Routines", "Components", "Types", "Constants", "Variables"}, false,
                   {});

    Desc = DefineType(s, "Desc", kContentMixed, 0, "1001");
    AllowCommon(Desc, {"b"});
    Summary = DefineType(s, "Summary", kContentMixed, 1, "1001");
    AllowCommon(Summary, {"b"});

    // Kept in a local because the last loop has to recognise this one type and skip it.
    TSGML_DTD_Element* examples = DefineCollection(s, "Examples", 1, "1001", "Example");
    Templates(examples, "<Example><Body>", "</Body></Example>");
    Example = DefineType(s, "Example", kContentMixed, 1, "1001");
    Attributes(Example, {{"Title"}});
    // Title is allowed as a child element here and also declared as an attribute above.
    AllowCommon(Example, {"b", "Title", "Body"});
    Templates(Example, "<Body>", "</Body>");

    SeeAlso = DefineType(s, "SeeAlso", kContentMixed, 1, "1001");
    // Names its children itself, where Desc and Summary go through AllowCommon.
    Allow(SeeAlso, {"Jump", "See", "Br"});

    Interfaces = DefineCollection(s, "Interfaces", 0, "1111", "Interface");
    Interface = DefineType(s, "Interface", kContentElementChoice, 0, "1001");
    Attributes(Interface, {TrueFalse("Exclude"), Required("Name")});
    // An interface takes examples only through Examples; classes, properties, methods and events
    // also allow a direct Example.
    AddDocChildren(Interface, {}, false, {"Methods", "Properties", "Events"});

    Classes = DefineCollection(s, "Classes", 0, "1111", "Class");
    Class = DefineType(s, "Class", kContentElementChoice, 0, "1001");
    // Type accepts Object or Component and counts as Object when the document doesn't give it.
    Attributes(Class, {TrueFalse("Exclude"),
                       Required("Name"),
                       {"Type", kAttributeDefault, "Object", {"Object", "Component"}},
                       {"Image"}});
    AddDocChildren(Class, {}, true, {"Methods", "Properties", "Events"});

    Properties = DefineCollection(s, "Properties", 0, "1111", "Property");
    Property = DefineType(s, "Property", kContentElementChoice, 0, "1001");
    Attributes(Property, {TrueFalse("Exclude"), Required("Name")});
    // Unlike methods and events, a property has no Returns child.
    AddDocChildren(Property, {}, true, {"Params", "Exceptions"});

    Methods = DefineCollection(s, "Methods", 0, "1001", "Method");
    Method = DefineType(s, "Method", kContentElementChoice, 0, "1001");
    Attributes(Method, {TrueFalse("Exclude"), TrueFalse("Exists"), Required("Name"), {"Params"}});
    AddDocChildren(Method, {}, true, {"Params", "Returns", "Exceptions"});

    Events = DefineCollection(s, "Events", 0, "1001", "Event");
    Event = DefineType(s, "Event", kContentElementChoice, 0, "1001");
    Attributes(Event, {TrueFalse("Exclude"), Required("Name")});
    AddDocChildren(Event, {}, true, {"Params", "Returns", "Exceptions"});

    DefineNamedDescCollection(s, "Params", "Param");
    DefineNamedDescItem(s, "Param");
    DefineNamedDescCollection(s, "Enumeration", "EnumItem");
    DefineNamedDescItem(s, "EnumItem");
    DefineNamedDescCollection(s, "Exceptions", "Exception");
    DefineNamedDescItem(s, "Exception");

    t = DefineType(s, "Returns", kContentMixed, 1, "1001");
    AllowCommon(t, {"b"});

    t = DefineCollection(s, "Authors", 1, "1111", "Author");
    Templates(t, "<Author>", "</Author>");
    // The empty list names no child elements for the text of an Author.
    Allow(DefineType(s, "Author", kContentMixed, 1, "1001"), {});
    t = DefineCollection(s, "CatRefs", 1, "1111", "CatRef");
    Templates(t, "<CatRef>", "</CatRef>");
    Allow(DefineType(s, "CatRef", kContentMixed, 1, "1001"), {});

    // The item lists are written out in full because they differ: a routine has Params, Returns
    // and Exceptions, a type has Enumeration and Params, and variables and constants have none of
    // these.
    DefineItemPair("Routines", "Routine",
                   {"Summary", "Desc", "Example", "Examples", "SeeAlso", "Params", "Returns", "Exceptions", "CatRefs",
                    "Authors"},
                   true, Routines, Routine);
    DefineItemPair("Types", "Type",
                   {"Enumeration", "Summary", "Desc", "Example", "Examples", "SeeAlso", "Params", "CatRefs", "Authors"},
                   false, Types, Type);
    DefineItemPair("Variables", "Var", {"Summary", "Desc", "Authors", "Example", "Examples", "SeeAlso", "CatRefs"},
                   false, Variables, Var);
    DefineItemPair("Constants", "Const", {"Summary", "Desc", "Authors", "Example", "Examples", "SeeAlso", "CatRefs"},
                   false, Constants, Const);

    // The insert lists offer an example under Examples and its body and
    // title inside it; the rest stays allowed but is not offered.
    std::vector<std::string> unlisted;
    // Reads the list as the definition of Example left it, so a name allowed after this loop would
    // still be offered. The names are gathered first and handed over in one call.
    for (int i = 0; i < Example->GetAllowedSubElementCount(); ++i) {
        const std::string& name = (*Example->AllowedSubElements)[i];
        if (name != "Body" && name != "Title") unlisted.push_back(name);
    }
    Example->AddUnlistedSubElements(unlisted);
    // Has to follow the last definition, since a type added later would not be visited. Class,
    // Method and Routine, for instance, still allow Example but no longer offer it, while Examples
    // is skipped and goes on offering it.
    for (int i = 0; i < GetElementTypeCount(); ++i) {
        TSGML_DTD_Element* type = GetElementType(i);
        if (type != examples && type->IsAllowedName("Example")) type->AddUnlistedSubElements({"Example"});
    }

    // Comes last because the loops above still change the element types.
    Prepare();
}

// The language guarantees that a local static is constructed once, even when several threads make
// the first call together.
TDTD_QSUnitDoc& TheUnitDocDTD() {
    static TDTD_QSUnitDoc schema;
    return schema;
}

// Builds the whole schema if nothing has asked for it yet.
TSGML_DTD_Element* GetSeeAlsoElementType() { return TheUnitDocDTD().SeeAlso; }

}  // namespace vessaro
