/*
 * Checks the register that maps entity names to texts and the expander that uses it to replace
 * references within a string. The caller passes the register to each Expand call, so what gets
 * replaced depends on that argument and not on the expander. Names match without regard to case,
 * and an earlier entry beats a later one of the same name.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/entities.h"

using namespace vessaro;

namespace {

TEST(EntityRegister, PredefinedEntitiesIgnoringCase) {
    IntfPtr<IqsEntityRegister> entities = TqsEntityRegister::CreateWithPredefined();
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"amp", "&"}, Case{"AMP", "&"}, Case{"lt", "<"}, Case{"gt", ">"}, Case{"apos", "'"},
                          Case{"Quot", "\""}}) {
        std::string text;
        EXPECT_TRUE(entities->Lookup(c.name, text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST(EntityRegister, UnknownNameLeavesTheTextAlone) {
    IntfPtr<IqsEntityRegister> entities = TqsEntityRegister::CreateWithPredefined();
    // The preset text shows that a failed lookup does not write to its output parameter.
    std::string text = "before";
    EXPECT_FALSE(entities->Lookup("nbsp", text));
    EXPECT_FALSE(entities->Lookup("", text));
    EXPECT_EQ(text, "before");
    // A register made by the constructor starts empty; only CreateWithPredefined fills in the
    // standard names.
    IntfPtr<IqsEntityRegister> empty(new TqsEntityRegister);
    EXPECT_FALSE(empty->Lookup("amp", text));
}

TEST(EntityRegister, AddedInAnyOrderAllAreFound) {
    IntfPtr<IqsEntityRegister> entities(new TqsEntityRegister);
    const char* const names[] = {"m", "z", "a", "q", "b", "y", "c", "\xE6gir"};
    for (const char* name : names) entities->Add(name, std::string("<") + name + ">");
    for (const char* name : names) {
        std::string text;
        EXPECT_TRUE(entities->Lookup(name, text)) << name;
        EXPECT_EQ(text, std::string("<") + name + ">");
    }
    std::string text;
    EXPECT_TRUE(entities->Lookup("\xC6GIR", text));  // Windows-1252 case
}

TEST(EntityRegister, TheFirstOfTwoEntriesForANameWins) {
    IntfPtr<IqsEntityRegister> entities = TqsEntityRegister::CreateWithPredefined();
    // Adding a name that is already taken raises no error, yet lookups go on giving the older
    // text.
    entities->Add("LT", "less");
    std::string text;
    EXPECT_TRUE(entities->Lookup("lt", text));
    EXPECT_EQ(text, "<");
}

TEST(EntityExpander, ReplacesOnlyKnownEntityReferences) {
    IntfPtr<IqsEntityRegister> entities = TqsEntityRegister::CreateWithPredefined();
    // The name mixes a non-ASCII letter, a digit, a hyphen, a dot and an underscore, all of which
    // must count as part of a name.
    entities->Add("\xC5r-1.x_Y", "year");
    struct Case {
        const char* text;
        const char* expanded;
    };
    // Whatever is not a complete, known reference is copied as it stands, numeric references
    // included. The scan then resumes early enough to catch a reference right behind it, so
    // "&lt&gt;" gives "&lt>". Replaced text is not scanned again: "&amp;lt;" ends as "&lt;" and
    // not as "<".
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a &lt; b &unknown; c &#60; d", "a < b &unknown; c &#60; d"},
        {"&LT;&gt;", "<>"},
        {"x &lt", "x &lt"},
        {"x &", "x &"},
        {"&&lt;", "&<"},
        {"&lt&gt;", "&lt>"},
        {"&amp;lt;", "&lt;"},
        {"&;", "&;"},
        {"&a:b;&lt;", "&a:b;<"},
        {"&\xC5r-1.x_Y; ok", "year ok"},
        {"&\xC4r;", "&\xC4r;"},
    };
    IntfPtr<IqsEntityExpander> expander(new TqsEntityExpander);
    for (const Case& c : cases) EXPECT_EQ(expander->Expand(c.text, entities.get()), c.expanded) << c.text;
}

TEST(EntityExpander, NilRegisterIsAnAssertionFailure) {
    IntfPtr<IqsEntityExpander> expander(new TqsEntityExpander);
    EXPECT_THROW(expander->Expand("&lt;", nullptr), EAssertionFailed);
}

TEST(EntityExpander, ProcessWideObjectsKnowThePredefinedEntities) {
    EXPECT_EQ(GlobalEntityExpander().Expand("&quot;&apos;", &GlobalEntityRegister()), "\"'");
    EXPECT_EQ(&GlobalEntityRegister(), &GlobalEntityRegister());
}

}  // namespace
