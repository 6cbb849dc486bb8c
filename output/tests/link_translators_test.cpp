/*
 * Tests the way from a symbol, or from a See element of help source, to a link in the output. A
 * See element becomes a symbol, a symbol becomes a topic id, and a translator for the output
 * format turns the id into a hyperlink. The combined translators join the last two steps, and the
 * standard one also checks the link against a symbol table and the set of topics. An empty string
 * means no link at each of these steps. The last test fetches the same translators from the
 * component registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/namespaces.h"
#include "foundation/markup/builtin_schemas.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/link_translator_registration.h"
#include "output/topics/see_tag_translator.h"
#include "output/topics/symbol_link_translator.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

using namespace vessaro;

namespace {

using K = TqsSymbolKind;

std::string TopicID(K kind, const char* outer, const char* middle = "", const char* inner = "") {
    TqsSymbolName symbol;
    symbol.SetSymbol(kind, outer, middle, inner);
    return TVessaro_StandardSymbolLinkTranslator().SymbolToTopicID(symbol);
}

class TopicSet : public TInterfacedObject, public IVessaro_HelpFileInfo {
public:
    explicit TopicSet(std::set<std::string> ids) : ids_(std::move(ids)) {}
    // Matches in exact case, so a symbol written in another case is found here only after it has
    // taken the spelling of its declaration. The copy is needed because this set cannot be
    // searched with a string_view.
    bool HasTopic(std::string_view id) override { return ids_.count(std::string(id)) > 0; }

private:
    std::set<std::string> ids_;
};

// A See element of help source with the attribute pairs given.
std::unique_ptr<TSGML_element> See(const std::vector<std::string>& names, const std::vector<std::string>& values) {
    // Names and values are paired by position, so both lists must have the same length.
    return TSGML_element::CreateFrom(TheHelpSourceDTD(), "See", true, names, values);
}

}  // namespace

TEST(LinkTranslators, TopicIDsOfEveryKind) {
    struct Case {
        K kind;
        const char* outer;
        const char* middle;
        const char* inner;
        const char* id;
    };
    // Types, variables and constants get a prefix for their kind and drop the unit; members join
    // type and member name, and a routine keeps its unit. In database names a blank, a percent
    // sign and a dot become underscores, so My%DB with T.1 gives My_DB_T_1. A column takes the id
    // of its table plus an anchor. An unresolved type has no id, since it is not known which kind
    // of page it has.
    for (const Case& c : {
             Case{K::Unit, "U", "", "", "IDH_Unit_U"},
             Case{K::Class, "U", "TFoo", "", "IDH_Class_TFoo"},
             Case{K::Interface, "U", "IFoo", "", "IDH_Interface_IFoo"},
             Case{K::UnresolvedType, "U", "TFoo", "", ""},
             Case{K::OtherType, "U", "TColor", "", "IDH_Type_TColor"},
             Case{K::Routine, "U", "Baz", "", "IDH_U_Baz"},
             Case{K::ClassProperty, "U", "TFoo", "Color", "IDH_TFoo_Color"},
             Case{K::ClassMethod, "U", "TFoo", "Bar", "IDH_TFoo_Bar"},
             Case{K::ClassEvent, "U", "TFoo", "OnBar", "IDH_TFoo_OnBar"},
             Case{K::InterfaceProperty, "U", "IFoo", "Color", "IDH_IFoo_Color"},
             Case{K::InterfaceMethod, "U", "IFoo", "Bar", "IDH_IFoo_Bar"},
             Case{K::InterfaceEvent, "U", "IFoo", "OnBar", "IDH_IFoo_OnBar"},
             Case{K::Variable, "U", "Count", "", "IDH_Var_Count"},
             Case{K::Constant, "U", "Max", "", "IDH_Const_Max"},
             Case{K::ResourceString, "U", "SText", "", "IDH_RString_SText"},
             Case{K::Category, "", "my_streams", "", "idh_cat_my_streams"},
             Case{K::DBSchema, "My DB", "", "", "IDH_DBSchema_My_DB"},
             Case{K::DBTable, "My%DB", "T.1", "", "IDH_DBTable_My_DB_T_1"},
             Case{K::DBColumn, "My DB", "T.1", "C", "IDH_DBTable_My_DB_T_1#C"},
         })
        EXPECT_EQ(TopicID(c.kind, c.outer, c.middle, c.inner), c.id) << static_cast<int>(c.kind);
    // The table above covers the kinds 0 to 18, so 19 is the first value that is no kind.
    EXPECT_THROW(TopicID(static_cast<K>(19), "U"), EAssertionFailed);
}

TEST(LinkTranslators, HyperLinksOfEachFormat) {
    TVessaro_HTMLHelp_HyperLinkTranslator html;
    EXPECT_EQ(html.TranslateToHyperLink("IDH_Class_TFoo", "", false), "IDH_Class_TFoo.htm");
    EXPECT_EQ(html.TranslateToHyperLink("", "", false), "");
    // With the flag false the anchor follows the page name. With it true the target lies on the
    // same page and the anchor stands alone.
    EXPECT_EQ(html.TranslateToHyperLink("IDH_X", "Top", false), "IDH_X.htm#Top");
    EXPECT_EQ(html.TranslateToHyperLink("IDH_X", "Top", true), "#Top");
    EXPECT_EQ(html.TranslateToHyperLink("", "Top", false), "");
    // A column's id names its table's page and the column's anchor.
    EXPECT_EQ(html.TranslateToHyperLink("IDH_DBTable_My_DB_T_1#C", "", false), "IDH_DBTable_My_DB_T_1.htm#C");

    TVessaro_WinHelp_HyperLinkTranslator winHelp;
    EXPECT_EQ(winHelp.TranslateToHyperLink("IDH_X", "", false), "IDH_X");
    // WinHelp links have no form for an anchor or for a target on the same page, and asking for
    // either asserts. The text is searched for within what(), which may hold more than the
    // message.
    try {
        winHelp.TranslateToHyperLink("IDH_X", "Top", false);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "TVessaro_WinHelp_HyperLinkTranslator.TranslateToHyperLink, case not implemented yet."),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(winHelp.TranslateToHyperLink("IDH_X", "", true), EAssertionFailed);
    EXPECT_EQ(TVessaro_PlainRTF_HyperLinkTranslator().TranslateToHyperLink("IDH_X", "", false), "");
}

TEST(LinkTranslators, TheStandardCombinedTranslatorLinksOnlyWhatTheOutputHolds) {
    TL1OPascalSymbolTable table;
    TL1OPascalSymbolTable_Unit* unit = table.AddUnit("U");
    unit->AddClass("TFoo")->AddMethod("Bar", 0x0A);
    unit->AddClass("THidden");
    table.BuildMergedLists();

    const IntfPtr<IVessaro_SymbolLinkTranslator> symbols(new TVessaro_StandardSymbolLinkTranslator);
    const IntfPtr<IVessaro_HyperLinkTranslator> html(new TVessaro_HTMLHelp_HyperLinkTranslator);
    // THidden is in the table but not here, and TGone is here but not in the table, so each of the
    // two checks of the standard translator fails once by itself.
    const IntfPtr<IVessaro_HelpFileInfo> topics(new TopicSet({"IDH_Class_TFoo", "IDH_TFoo_Bar", "IDH_Class_TGone"}));
    // The translator is given the address of the table, which is therefore declared earlier and
    // destroyed later.
    TVessaro_StandardCombinedLinkTranslator standard(symbols, html, &table, topics);
    TVessaro_SimpleCombinedLinkTranslator simple(symbols, html);

    TqsSymbolName symbol;
    symbol.SetAsMethod("U", "TFoo", "Bar", true);
    EXPECT_EQ(standard.SymbolToHyperLink(symbol), "IDH_TFoo_Bar.htm");
    // In the library but not in the output, and the other way round.
    symbol.SetAsClass("U", "THidden");
    EXPECT_EQ(standard.SymbolToHyperLink(symbol), "");
    // The simple translator checks neither the table nor the topics, so it links to a page that
    // the output does not hold.
    EXPECT_EQ(simple.SymbolToHyperLink(symbol), "IDH_Class_THidden.htm");
    symbol.SetAsClass("U", "TGone");
    EXPECT_EQ(standard.SymbolToHyperLink(symbol), "");
    // A type is resolved before it is translated.
    symbol.SetAsUnresolvedType("", "TFoo");
    EXPECT_EQ(standard.SymbolToHyperLink(symbol), "IDH_Class_TFoo.htm");
    // Resolving writes into the symbol passed in: the caller's unresolved type has become a class
    // after the call.
    EXPECT_EQ(symbol.Kind, K::Class);
    // A reference in another case links to the page of the declaration.
    symbol.SetAsUnresolvedType("", "tfoo");
    EXPECT_EQ(standard.SymbolToHyperLink(symbol), "IDH_Class_TFoo.htm");
    // The empty unit and both names in another case are settled through the symbol table before
    // the id is formed. An id made from TFOO and bar as written would not be among the topics.
    symbol.SetAsMethod("", "TFOO", "bar", true);
    EXPECT_EQ(standard.SymbolToHyperLink(symbol), "IDH_TFoo_Bar.htm");

    // Null arguments are refused on construction, not at the first translation.
    EXPECT_THROW(TVessaro_StandardCombinedLinkTranslator(symbols, html, nullptr, topics), EAssertionFailed);
    EXPECT_THROW(TVessaro_StandardCombinedLinkTranslator(symbols, html, &table, nullptr), EAssertionFailed);
    EXPECT_THROW(TVessaro_SimpleCombinedLinkTranslator(nullptr, html), EAssertionFailed);
}

TEST(LinkTranslators, SeeElementsBecomeSymbolsWithTheirTexts) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> values;
        K kind;
        const char* outer;
        const char* middle;
        const char* inner;
        const char* text;
    };
    // The order of the attributes does not matter: a member attribute decides the kind, and a
    // Class or Interface beside it gives the type. A dotted value is split, so TFoo.Bar becomes
    // type TFoo and member Bar. Of rival attributes Routine wins over Type, and Type over
    // Interface. Type gives an unresolved type, and a Property without a type counts as a class
    // property. The link text is the value of the deciding attribute unless Text replaces it.
    for (const Case& c : {
             Case{{"Method"}, {"TFoo.Bar"}, K::ClassMethod, "", "TFoo", "Bar", "TFoo.Bar"},
             Case{{"Unit", "Class"}, {"U", "TFoo"}, K::Class, "U", "TFoo", "", "TFoo"},
             Case{{"Property", "Interface"}, {"Color", "IFoo"}, K::InterfaceProperty, "", "IFoo", "Color", "Color"},
             Case{{"Class", "Event"}, {"TFoo", "OnBar"}, K::ClassEvent, "", "TFoo", "OnBar", "OnBar"},
             Case{{"Unit", "Property"}, {"U", "Color"}, K::ClassProperty, "U", "", "Color", "Color"},
             Case{{"Routine", "Type"}, {"Baz", "TColor"}, K::Routine, "", "Baz", "", "Baz"},
             Case{{"Type", "Interface"}, {"TColor", "IFoo"}, K::UnresolvedType, "", "TColor", "", "TColor"},
             Case{{"Interface"}, {"IFoo"}, K::Interface, "", "IFoo", "", "IFoo"},
             Case{{"Var", "Text"}, {"Count", "the count"}, K::Variable, "", "Count", "", "the count"},
             Case{{"Const"}, {"Max"}, K::Constant, "", "Max", "", "Max"},
             Case{{"Unit"}, {"U"}, K::Unit, "U", "", "", "U"},
         }) {
        TqsSeeTagToSymbolTranslatorWithSymbol translator;
        // The element is a temporary that is gone after this statement, so the symbol read below
        // must not depend on it.
        translator.TranslateElement(See(c.names, c.values).get());
        const TqsSymbolName& symbol = *translator.GetSymbol();
        EXPECT_EQ(symbol.Kind, c.kind) << c.names[0];
        EXPECT_EQ(symbol.OuterName, c.outer) << c.names[0];
        EXPECT_EQ(symbol.MiddleName, c.middle) << c.names[0];
        EXPECT_EQ(symbol.InnerName, c.inner) << c.names[0];
        EXPECT_EQ(symbol.LinkText, c.text) << c.names[0];
    }
}

TEST(LinkTranslators, SeeAttributesAreReadByNameIgnoringCaseAndWithoutASchema) {
    // Names in another case than the schema's, and the same See as an
    // element of no schema at all.
    TqsSeeTagToSymbolTranslator typed;
    TqsSymbolName symbol;
    typed.Translate(See({"unit", "CLASS", "tExT"}, {"U", "TFoo", "the foo"}).get(), &symbol);
    EXPECT_EQ(symbol.Kind, K::Class);
    EXPECT_EQ(symbol.OuterName, "U");
    EXPECT_EQ(symbol.MiddleName, "TFoo");
    EXPECT_EQ(symbol.LinkText, "the foo");
    EXPECT_EQ(typed.PropertyText, "");

    const IntfPtr<IXMLNameSpace> plainNames(new TqsXMLNameSpace("urn:no-schema", 0));
    TSGML_element untyped(plainNames->FindOrAddElement("See"));
    untyped.AddAttribute("Method", "TBar.Baz");
    // Makes sure the element really has no schema type; otherwise the rest would only repeat the
    // typed case above.
    ASSERT_EQ(untyped.GetDTDElement(), nullptr);
    TqsSeeTagToSymbolTranslator plain;
    TqsSymbolName member;
    plain.Translate(&untyped, &member);
    EXPECT_EQ(member.Kind, K::ClassMethod);
    EXPECT_EQ(member.MiddleName, "TBar");
    EXPECT_EQ(member.InnerName, "Baz");
    // The translator keeps the attribute value as written, while the symbol holds it split at the
    // dot.
    EXPECT_EQ(plain.MethodText, "TBar.Baz");
}

TEST(LinkTranslators, AnEmptySeeLeavesTheSymbolAsItWas) {
    TqsSeeTagToSymbolTranslator translator;
    TqsSymbolName symbol;
    // The symbol is filled beforehand, so that a translator clearing it would be noticed.
    symbol.SetAsClass("U", "TFoo");
    symbol.LinkText = "TFoo";
    translator.Translate(See({}, {}).get(), &symbol);
    EXPECT_EQ(symbol.Kind, K::Class);
    EXPECT_EQ(symbol.MiddleName, "TFoo");
    EXPECT_EQ(symbol.LinkText, "TFoo");
    EXPECT_THROW(translator.Translate(nullptr, &symbol), EAssertionFailed);
    EXPECT_THROW(translator.Translate(See({}, {}).get(), nullptr), EAssertionFailed);
}

TEST(LinkTranslators, TheStandardTranslatorsAreRegisteredPerFormat) {
    const IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    // The translators have to be in the factory before the application is created from it.
    RegisterLinkTranslators(*factory);
    const IntfPtr<IQ4XApplication> registry = CreateQ4XApplication(*factory);
    // The registry is global and would outlast the test. The destructor clears it on every way
    // out, an exception included.
    struct Cleanup {
        ~Cleanup() { TheComponentRegistry() = nullptr; }
    } cleanup;

    TqsSymbolName symbol;
    symbol.SetAsClass("U", "TFoo");
    EXPECT_EQ(GetStandardSymbolLinkTranslator(*registry)->SymbolToTopicID(symbol), "IDH_Class_TFoo");
    EXPECT_EQ(GetHyperLinkTranslatorOfFormat(*registry, "WinHelp")->TranslateToHyperLink("IDH_X", "", false), "IDH_X");
    // Both formats share one translator object, and format names are matched ignoring case.
    EXPECT_EQ(GetHyperLinkTranslatorOfFormat(*registry, "HTMLHelp").get(),
              GetHyperLinkTranslatorOfFormat(*registry, "plainhtml").get());
    EXPECT_EQ(GetHyperLinkTranslatorOfFormat(*registry, "PlainHTML")->TranslateToHyperLink("IDH_X", "", false),
              "IDH_X.htm");
    EXPECT_EQ(GetHyperLinkTranslatorOfFormat(*registry, "PlainRTF")->TranslateToHyperLink("IDH_X", "", false), "");
    EXPECT_THROW(GetHyperLinkTranslatorOfFormat(*registry, "Unknown"), Exception);
}
