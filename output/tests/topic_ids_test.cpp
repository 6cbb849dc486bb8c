/*
 * Checks the routines that make topic ids and the names shown for symbols. Ids are either joined
 * from a prefix and names, or made from a new GUID when a markup element has none. The tests call
 * the routines directly and compare the resulting strings; they share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/markup/builtin_schemas.h"
#include "output/topics/topic_ids.h"
#include "sourceanalysis/model/symbol_name.h"

using namespace vessaro;

namespace {
using K = TqsSymbolKind;
}

TEST(TopicIDs, RoutinesOfTheSchemeJoinPrefixAndNames) {
    EXPECT_EQ(UnitTopicID("SmplBase"), "IDH_Unit_SmplBase");
    EXPECT_EQ(InterfaceTopicID("IShape"), "IDH_Interface_IShape");
    EXPECT_EQ(ClassTopicID("TFoo"), "IDH_Class_TFoo");
    EXPECT_EQ(TypeTopicID("TColor"), "IDH_Type_TColor");
    EXPECT_EQ(PropertyTopicID("TFoo", "Color"), "IDH_TFoo_Color");
    // Properties, methods and events of a class share one pattern without a mark for the kind, so
    // members of the same name get the same id.
    EXPECT_EQ(MethodTopicID("TFoo", "Bar"), "IDH_TFoo_Bar");
    EXPECT_EQ(EventTopicID("TFoo", "OnClick"), "IDH_TFoo_OnClick");
    // A routine puts its unit where a member has its class.
    EXPECT_EQ(RoutineTopicID("U", "Baz"), "IDH_U_Baz");
    EXPECT_EQ(EmptyTopicText(), "");
    EXPECT_EQ(MethodSeeTag(true, "TFoo", "Bar"), "<See Class=\"TFoo\" Method=\"Bar\"/>");
    EXPECT_EQ(MethodSeeTag(false, "IFoo", "Bar"), "<See Interface=\"IFoo\" Method=\"Bar\"/>");
}

TEST(TopicIDs, NewIDsAreGUIDsWithoutBraces) {
    const std::string a = NewGUIDTopicID();
    const std::string b = NewGUIDTopicID();
    EXPECT_NE(a, b);
    // Four characters of "IDH_" and 36 of the GUID: 32 digits and four dashes. The assertion also
    // guards the index below.
    ASSERT_EQ(a.size(), 4u + 36u) << a;
    EXPECT_EQ(a.substr(0, 4), "IDH_");
    // The GUID's first group has eight digits at positions 4 to 11, so its dash is at 12.
    EXPECT_EQ(a[12], '-');
    EXPECT_EQ(a.find_first_of("{}"), std::string::npos);
}

TEST(TopicIDs, AnElementKeepsItsIDAndGetsOneWhenItHasNone) {
    auto topic = TSGML_element::CreateFrom(TheHelpSourceDTD(), "Topic", true, {}, {});
    EnsureElementID(topic.get());
    const std::string given = topic->GetAttributeValue("ID");
    EXPECT_EQ(given.substr(0, 4), "IDH_");
    // Calling it again must not replace the id, as links may already use it; the count shows that
    // no second attribute was added either.
    EnsureElementID(topic.get());
    EXPECT_EQ(topic->GetAttributeValue("ID"), given);
    EXPECT_EQ(topic->GetAttributeCount(), 1);

    auto named = TSGML_element::CreateFrom(TheHelpSourceDTD(), "Topic", true, {"ID"}, {"IDH_Mine"});
    EnsureElementID(named.get());
    EXPECT_EQ(named->GetAttributeValue("ID"), "IDH_Mine");
    EXPECT_THROW(EnsureElementID(nullptr), EAssertionFailed);
}

TEST(TopicIDs, QualifiedNamesByKind) {
    TqsSymbolName symbol;
    symbol.SetAsUnit("U");
    EXPECT_EQ(SymbolQualifiedName(symbol), "U");
    // The unit is dropped for what it declares directly, while a member keeps its owner:
    // IFoo.OnBar.
    symbol.SetAsRoutine("U", "Baz");
    EXPECT_EQ(SymbolQualifiedName(symbol), "Baz");
    symbol.SetAsResourceString("U", "SText");
    EXPECT_EQ(SymbolQualifiedName(symbol), "SText");
    symbol.SetAsEvent("U", "IFoo", "OnBar", false);
    EXPECT_EQ(SymbolQualifiedName(symbol), "IFoo.OnBar");
    // These kinds have no qualified name, and asking for one fails an assertion instead of giving
    // an empty text.
    for (K kind : {K::Category, K::DBSchema, K::DBColumn}) {
        symbol.SetSymbol(kind, "A", "B", "C");
        EXPECT_THROW(SymbolQualifiedName(symbol), EAssertionFailed);
    }
}
