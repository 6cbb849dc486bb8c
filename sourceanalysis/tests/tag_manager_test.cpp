/*
 * Checks the registry that maps documentation tag names to definitions, each with a type and a
 * maximum arity. A definition can be reached by base name, by alias or by type code, and the tests
 * compare the returned pointers to show that these routes meet in one object. Tags must be
 * registered before they can be found or given an alias; lookups that fail give null, while
 * conflicting registrations raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "sourceanalysis/doctags/tag_manager.h"

using namespace vessaro;

namespace {

// One expected tag. The code is both the numeric value of the tag type and the position in the
// list of base names, and multi is the answer expected from IsMultiValued.
struct Vocabulary {
    int code;
    const char* name;
    int maxArity;
    std::vector<const char*> aliases;
    bool multi;
};

const std::vector<Vocabulary> kVocabulary = {
    {0, "Untagged", 1, {}, false},
    {1, "Desc", 1, {}, false},
    {2, "Summary", 1, {}, false},
    {3, "Param", 2, {}, true},
    {4, "Author", 1, {}, true},
    {5, "Deprecated", 1, {}, false},
    {6, "Returns", 1, {"Result", "Return"}, false},
    {7, "Exception", 2, {"Throws", "Raises"}, true},
    {8, "Enum", 2, {}, true},
    {9, "Component", 0, {}, false},
    {10, "Bug", 1, {}, true},
    {11, "Todo", 1, {}, true},
    {12, "Event", 0, {}, false},
    {13, "Example", 1, {}, true},
    {14, "SeeAlso", 1, {}, true},
    {15, "Precondition", 1, {"Assumes", "Pre"}, true},
    {16, "Postcondition", 1, {"Guarantees", "Post"}, true},
    {17, "Modifies", 2, {}, true},
    {18, "ReqProps", 1, {"RequiredProperties", "ReqProperties"}, true},
    {19, "ReqEvents", 1, {"RequiredEvents"}, true},
    {20, "CPP", 1, {}, false},
    {21, "Invariant", 1, {}, true},
    {22, "Category", 1, {"Cat"}, true},
    {23, "CustomID", 1, {}, false},
    {24, "Hide", 0, {"Exclude"}, false},
};

TEST(TagManager, RegistersTheStandardVocabularyWithCodesAritiesAndAliases) {
    TJavaDocTagManager manager;
    manager.RegisterStandardTags();
    // This is an assertion that ends the test, because the loop indexes the list with codes up to
    // 24 and needs all 25 entries.
    ASSERT_EQ(manager.BaseNames().Count(), 25);
    int aliasCount = 0;
    for (const Vocabulary& v : kVocabulary) {
        const auto type = static_cast<TJavaDocTagType>(v.code);
        EXPECT_EQ(manager.BaseNames()[v.code], v.name);
        TJavaDocTagDef* def = manager.FindTagByName(v.name);
        ASSERT_NE(def, nullptr) << v.name;
        EXPECT_EQ(def->TagType, type) << v.name;
        EXPECT_EQ(def->MaxArity, v.maxArity) << v.name;
        EXPECT_EQ(manager.FindBaseTag(v.name), def) << v.name;
        EXPECT_EQ(manager.GetTagDef(type), def) << v.name;
        EXPECT_EQ(IsMultiValued(type), v.multi) << v.name;
        for (const char* alias : v.aliases) {
            // An alias leads to the same definition object as its base name, but FindBaseTag does
            // not accept it. Result, for example, finds the definition of Returns by the first
            // lookup and null by the second.
            EXPECT_EQ(manager.FindTagByName(alias), def) << alias;
            EXPECT_EQ(manager.FindBaseTag(alias), nullptr) << alias;
            ++aliasCount;
        }
    }
    // The table holds 13 aliases, so 38 names are expected. The strict comparison of neighbours
    // below shows that the list is sorted and has no two names that differ only in case.
    EXPECT_EQ(manager.AllNames().Count(), 25 + aliasCount);
    for (int i = 1; i < manager.AllNames().Count(); ++i)
        EXPECT_LT(AnsiCompareText(manager.AllNames()[i - 1], manager.AllNames()[i]), 0) << manager.AllNames()[i];
}

TEST(TagManager, LooksUpNamesIgnoringCaseAndGivesNullForUnknownNames) {
    TJavaDocTagManager manager;
    manager.RegisterStandardTags();
    for (const char* name : {"Raises", "raises", "RAISES"})
        EXPECT_EQ(manager.FindTagByName(name)->TagType, TJavaDocTagType::Exception) << name;
    EXPECT_EQ(manager.FindTagByName("Exclude")->TagType, TJavaDocTagType::Hide);
    // The base name is Returns while the enumerator is called Result, so the two spellings must
    // not be mixed up.
    EXPECT_EQ(manager.FindBaseTag("RETURNS")->TagType, TJavaDocTagType::Result);
    EXPECT_EQ(manager.FindTagByName("Unknown"), nullptr);
    EXPECT_EQ(manager.FindBaseTag("Unknown"), nullptr);
}

// Code 130 leaves 2 after division by 128 and so gives Summary. Codes 25 and 127 are below 128 and
// stay as they are, but no tag is registered for them, so the result is null.
TEST(TagManager, GetTagDefTakesTheCodeModulo128) {
    TJavaDocTagManager manager;
    manager.RegisterStandardTags();
    EXPECT_EQ(manager.GetTagDef(static_cast<TJavaDocTagType>(25)), nullptr);
    EXPECT_EQ(manager.GetTagDef(static_cast<TJavaDocTagType>(127)), nullptr);
    EXPECT_EQ(manager.GetTagDef(static_cast<TJavaDocTagType>(130)), manager.FindBaseTag("Summary"));
}

TEST(TagManager, RegistersSparseTypesWithEmptyEntriesBetween) {
    TJavaDocTagManager manager;
    // Hide has code 24, so this one registration extends the list to 25 entries. Positions 0 to 23
    // hold empty names and have no definition.
    manager.RegisterTag("Hide", TJavaDocTagType::Hide, 0);
    EXPECT_EQ(manager.BaseNames().Count(), 25);
    EXPECT_EQ(manager.BaseNames()[3], "");
    EXPECT_EQ(manager.GetTagDef(TJavaDocTagType::Param), nullptr);
    EXPECT_EQ(manager.GetTagDef(TJavaDocTagType::Hide)->MaxArity, 0);
}

TEST(TagManager, ALaterRegistrationOfATypeRenamesItsBaseEntry) {
    TJavaDocTagManager manager;
    manager.RegisterTag("Returns", TJavaDocTagType::Result, 1);
    TJavaDocTagDef* def = manager.FindTagByName("Returns");
    // Type and arity match the first registration, so the existing definition is kept and gets a
    // second name. Position 6 now reads Yields, and Returns remains findable as an ordinary name
    // but no longer as a base name.
    manager.RegisterTag("Yields", TJavaDocTagType::Result, 1);
    EXPECT_EQ(manager.BaseNames()[6], "Yields");
    EXPECT_EQ(manager.FindBaseTag("Returns"), nullptr);
    EXPECT_EQ(manager.FindTagByName("Returns"), def);
    EXPECT_EQ(manager.FindTagByName("Yields"), def);
}

TEST(TagManager, RegistrationErrorsHaveTheirTexts) {
    TJavaDocTagManager manager;
    manager.RegisterTag("Param", TJavaDocTagType::Param, 2);
    try {
        // The name and type are the same as before, but arity 1 conflicts with the registered 2,
        // and that is enough to raise.
        manager.RegisterTag("Param", TJavaDocTagType::Param, 1);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Base tag Param already registered with another i_tagType or maxArity (probably a bug related to "
                  "the registration of @-tags)");
    }
    try {
        // The message puts names in quotes and doubles any apostrophe inside them, so No'pe
        // appears with two. The lookup after the catch shows that the failed call left no alias
        // behind.
        manager.RegisterAlias("it's", "No'pe");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Base tag 'No''pe' not registered. (Trying to register alias 'it''s' for this base tag.");
    }
    EXPECT_EQ(manager.FindTagByName("it's"), nullptr);
}

TEST(TagManager, CreateTagMakesAnEmptyTagOfTheDefinitionsType) {
    TJavaDocTagManager manager;
    manager.RegisterStandardTags();
    // The tag is created through the alias Throws, yet it carries the type Exception and an empty
    // name: neither the alias nor the base name is copied into it.
    std::unique_ptr<TJavaDocTag> tag = manager.CreateTag(*manager.FindTagByName("Throws"));
    EXPECT_EQ(tag->TagType, TJavaDocTagType::Exception);
    EXPECT_EQ(tag->Name + tag->Content, "");
}

}  // namespace
