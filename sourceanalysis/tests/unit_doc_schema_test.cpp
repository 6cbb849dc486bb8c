/*
 * Checks the documentation schema for unit files by fetching element types by name from the one
 * DTD and asking them about sub-elements, insert templates, unlisted elements and attributes.
 * These checks only read the DTD, so they do not depend on each other's order. The final test
 * turns to tag collections and checks how a description is divided into a summary and what is left
 * of it.
 */
#include "sourceanalysis/doctags/unit_doc_schema.h"

#include <gtest/gtest.h>

#include "sourceanalysis/doctags/summary_and_desc.h"

using namespace vessaro;

namespace {

TSGML_DTD_Element* Type(const char* name) { return TheUnitDocDTD().MustFindElement(name); }

TEST(UnitDocSchema, IsRegisteredUnderItsOwnName) {
    // Registered by the name alone, so that a build that needs no unit-doc
    // file never makes the schema.
    EXPECT_EQ(TheUnitDocDTD().Name, kUnitDocSchemaName);
}

TEST(UnitDocSchema, RootNamesComponentsWithoutAType) {
    TSGML_DTD_Element* root = Type("QSUnitDoc");
    int index = 0;
    // Find writes the position into index, which Objects then reads, so a failed lookup has to end
    // the test before that index is used.
    ASSERT_TRUE(root->AllowedSubElements->Find("Components", index));
    // A name can be allowed with no element type attached. Code that walks the allowed
    // sub-elements must expect null here.
    EXPECT_EQ(root->AllowedSubElements->Objects(index), nullptr);
    ASSERT_TRUE(root->AllowedSubElements->Find("Classes", index));
    EXPECT_EQ(root->AllowedSubElements->Objects(index), Type("Classes"));
}

TEST(UnitDocSchema, InsertTemplates) {
    struct Case {
        const char* type;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"Params", "<Param Name=\"", "\"><Desc></Desc></Param>"},
        {"Exceptions", "<Exception Name=\"", "\"><Desc></Desc></Exception>"},
        {"Examples", "<Example><Body>", "</Body></Example>"},
        {"Example", "<Body>", "</Body>"},
        {"Param", "", "<Desc></Desc>"},
        {"Authors", "<Author>", "</Author>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Type(c.type)->StartTemplate, c.start);
        EXPECT_EQ(Type(c.type)->EndTemplate, c.end);
    }
}

TEST(UnitDocSchema, ExampleIsAllowedButUnlistedUnderMembers) {
    for (const char* name : {"Class", "Property", "Method", "Routine", "Type", "Var", "Const"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Type(name)->AcceptsType(Type("Example")));
        // Accepting and listing are separate answers: under Class, Example is accepted but
        // unlisted, while Examples is not unlisted.
        EXPECT_TRUE(Type(name)->IsUnlisted(Type("Example")));
        EXPECT_FALSE(Type(name)->IsUnlisted(Type("Examples")));
    }
    // Whether a type is unlisted depends on the parent that is asked, so the same Example is a
    // listed element here.
    EXPECT_FALSE(Type("Examples")->IsUnlisted(Type("Example")));
    EXPECT_FALSE(Type("Interface")->IsAllowedName("Example"));
}

TEST(UnitDocSchema, ExampleOffersOnlyBodyAndTitle) {
    TSGML_DTD_Element* example = Type("Example");
    EXPECT_FALSE(example->IsUnlisted(Type("Body")));
    EXPECT_FALSE(example->IsUnlisted(Type("Title")));
    EXPECT_TRUE(example->IsUnlisted(Type("b")));
    EXPECT_TRUE(example->AcceptsType(Type("b")));
}

TEST(UnitDocSchema, Attributes) {
    TSGML_DTD_ElementAttribute* type = Type("Class")->FindAttributeDef("Type");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->DefaultValue, "Object");
    EXPECT_EQ(Type("Class")->FindAttributeDef("Name")->State, kAttributeRequired);
    ASSERT_NE(Type("Routine")->FindAttributeDef("Exists"), nullptr);
    EXPECT_EQ(Type("Type")->FindAttributeDef("Exists"), nullptr);
    EXPECT_EQ(GetSeeAlsoElementType(), Type("SeeAlso"));
}

TEST(UnitDocSchema, SplitDescIntoSummary) {
    struct Case {
        const char* desc;
        const char* summary;
        const char* remaining;  // nullptr: no description left
    };
    // The period in "1.5" is followed by a digit and does not end a sentence, so the third text
    // becomes the summary whole.
    const Case cases[] = {
        {"First sentence. Second one.", "First sentence.", "Second one."},
        {"Only one sentence.", "Only one sentence.", nullptr},
        {"Version 1.5 is new", "Version 1.5 is new", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc);
        TJavaDocTags tags;
        tags.AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Desc, "", c.desc));
        // The split changes the collection in place: a single Desc goes in, and a Summary comes
        // out beside a shortened Desc or none.
        SplitDescIntoSummary(tags);
        ASSERT_TRUE(tags.HasSingleTag(TJavaDocTagType::Summary));
        EXPECT_EQ(tags.FindSingleTag(TJavaDocTagType::Summary)->Content, c.summary);
        TJavaDocTag* desc = tags.FindSingleTag(TJavaDocTagType::Desc);
        if (c.remaining) {
            ASSERT_NE(desc, nullptr);
            EXPECT_EQ(desc->Content, c.remaining);
        } else {
            EXPECT_EQ(desc, nullptr);
        }
    }
}

}  // namespace
