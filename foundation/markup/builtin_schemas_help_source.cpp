// The help-source schema: topic files and the template engine's output.

#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/builtin_schemas_building.h"

namespace vessaro {

using namespace schema_building;

namespace {

// Neither name is in the common set, so the topic types add them through AllowCommon.
const std::vector<std::string> kTopicChildren = {"nsr", "style"};

// The deprecated topic kinds of older files.
void DefineOldTopic(TSGML_DTD& s, const std::string& name, bool withClass) {
    // "1111" asks for a break on both sides of both tags; "201" is edge mode 2, preserve 0, block
    // 1.
    TSGML_DTD_Element* t = Define(s, name, kContentMixed, 1, "1111", "201");
    // The two lists differ only in Class. ID is required in both, while Topic and TopicEx leave it
    // optional.
    if (withClass)
        Attributes(t, {{"BuildTag"}, Required("ID"), {"Title"}, {"K"}, {"A"}, {"B"}, {"Macro"}, {"Class"}, {"Name"},
                       {"Window"}});
    else
        Attributes(t, {{"BuildTag"}, Required("ID"), {"Title"}, {"K"}, {"A"}, {"B"}, {"Macro"}, {"Name"}, {"Window"}});
    AllowCommon(t, kTopicChildren);
    t->IsTOCElement = 1;
    t->DeprecationNote = "Use Topic instead";
}

// Topic carries its title as an attribute and its text directly. TopicEx has no Title attribute
// but a Title and a Body child, so its display name refers to an element instead of an attribute.
void DefineTopics(TSGML_DTD& s) {
    TSGML_DTD_Element* t = Define(s, "Topic", kContentMixed, 0, "1111", "201");
    Attributes(t, {{"BuildTag"}, {"ID"}, {"Title"}, {"K"}, {"A"}, {"B"}, {"Macro"}, {"Window"}, {"Class"},
                   {"HelpContext"}});
    AllowCommon(t, kTopicChildren);
    t->IsTOCElement = 1;
    t->AddDisplayNameAttRef("Title");

    t = Define(s, "TopicEx", kContentMixed, 1, "1111", "201");
    Attributes(t, {{"BuildTag"}, {"ID"}, {"K"}, {"A"}, {"B"}, {"Macro"}, {"Window"}, {"Class"}, {"HelpContext"}});
    Allow(t, {"Title", "Body"});
    t->IsTOCElement = 1;
    // Start and end together form an empty Title followed by an empty Body, with the split inside
    // Title.
    Templates(t, "<Title>", "</Title><Body></Body>");
    t->AddDisplayNameElementRef("Title");

    DefineOldTopic(s, "ClassTopic", false);
    DefineOldTopic(s, "EventTopic", true);
    DefineOldTopic(s, "PropertyTopic", true);

    t = Define(s, "WT", kContentMixed, 1, "1111", "201");
    Attributes(t, {Required("ID"), {"Form"}, {"Control"}, {"HelpContext"}});
    // The plain common set, without the two extra children that the topic types get.
    AllowCommon(t);
    t->IsTOCElement = 1;
    t->AddDisplayNameAttRef("ID");
}

// Books, links and generators of the table of contents.
void DefineContentsElements(TSGML_DTD& s) {
    TSGML_DTD_Element* t = Define(s, "BrowseSequence", kContentEmpty, 0, "0000", "000");
    Attributes(t, {Required("Name")});

    // Define returns the new type, so a type with no attributes can have its flag set in the same
    // statement.
    Define(s, "CategoryTOC", kContentEmpty, 0, "1001", "000")->IsTOCElement = 1;

    t = Define(s, "Contents", kContentEmpty, 0, "0000", "000");
    Attributes(t, {{"Include"}, {"Link"}, {"Comment"}});
    t->AddDisplayNameAttRef("Include");

    t = Define(s, "Default", kContentEmpty, 0, "0000", "000");
    Attributes(t, {{"Window"}, {"Title"}, {"HelpFile"}});

    t = Define(s, "TOCLinkGenerator", kContentEmpty, 0, "1001", "000");
    Attributes(t, {Required("Name"), {"Title"}});
    t->IsTOCElement = 1;

    t = Define(s, "TopicBook", kContentElementChoice, 0, "1111", "201");
    Attributes(t, {Required("Title")});
    // TopicBook lists itself, so books can nest. Of the 14 top-level names 8 are allowed here;
    // Contents, Default, WT and the three old topic kinds are left out.
    Allow(t, {"TopicBook", "Topic", "TopicEx", "CategoryTOC", "TOCLinkGenerator", "TopicLink", "TopicFileLink",
              "BrowseSequence"});
    t->IsTOCElement = 1;
    t->AddDisplayNameAttRef("Title");

    t = Define(s, "TopicFileLink", kContentEmpty, 1, "1001", "000");
    Attributes(t, {Required("Name")});
    t->IsTOCElement = 1;
    t->AddDisplayNameAttRef("Name");

    t = Define(s, "TopicLink", kContentEmpty, 0, "1001", "000");
    Attributes(t, {{"ID"}, {"Interface"}, {"Class"}, {"Unit"}, {"Title"}});
    t->IsTOCElement = 1;
    t->AddDisplayNameAttRef("Title");
}

const std::vector<std::string> kTopLevelElements = {
    "Topic",         "TopicEx",        "CategoryTOC", "TOCLinkGenerator", "TopicBook", "TopicLink",
    "TopicFileLink", "Contents",       "Default",     "BrowseSequence",   "ClassTopic", "PropertyTopic",
    "EventTopic",    "WT",
};

}  // namespace

TDTD_HelpSource::TDTD_HelpSource() : TSGML_DTD("QSHelpSource") {
    TSGML_DTD& s = *this;
    // Comes first because it sets the common child list that the AllowCommon calls in DefineTopics
    // and for WriteToFile build on.
    DefineHelpSourceInlineElements(s, false);
    DefineTopics(s);
    DefineContentsElements(s);

    TSGML_DTD_Element* t = Define(s, "QSHelpSource", kContentMixed, 1, "1111", "201");
    // The root does not take the common set: besides the top-level elements only the three names
    // added next may stand directly in it, so a paragraph needs a topic around it.
    Allow(t, kTopLevelElements);
    t->AddAllowedSubElements({"Font", "ColorDef", "WriteToFile"});

    t = Define(s, "WriteToFile", kContentMixed, 1, "1001", "310");
    Attributes(t, {Required("Name")});
    // WriteToFile is itself in the common set and is taken out again, so it cannot directly
    // contain another WriteToFile.
    AllowCommon(t, kTopLevelElements, {"WriteToFile"});
    t->DeprecationNote = "Only used interally (if at all)";

    // Comes last, when all the element types have been defined.
    Prepare();
}

TSGML_DTD& TheHelpSourceDTD() {
    // A function-local static is constructed on the first call only, which keeps the schema name
    // from being prepared twice.
    static TDTD_HelpSource schema;
    return schema;
}

}  // namespace vessaro
