/*
 * Tests property definitions, the property sets created from them, and the wrapper that caches a
 * property as a boolean. Definitions give a set its initial properties with their defaults, and
 * setting an unknown name may add a bare property that has no definition. Change counts link the
 * two halves: a changed value raises the property's count, and the wrapper converts the text again
 * when it sees a higher count.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_definitions.h"
#include "framework/properties/typed_properties.h"

using namespace vessaro;

namespace {

// Adds a new definition on each call, even when the name is already in use; the test of duplicate
// names depends on that. Omitted arguments leave the node and the default value empty.
IntfPtr<IQ4XPropertyClass> Define(IQ4XPropertyClasses& classes, const std::string& name,
                                  const std::string& node = {}, const std::string& defaultValue = {}) {
    IntfPtr<IQ4XPropertyClass> definition = classes.Add();
    definition->SetName(name);
    definition->SetNode(node);
    definition->SetDefaultValue(defaultValue);
    return definition;
}

// Lists the names in index order and keeps duplicates, so a comparison checks order and count as
// well as membership.
std::vector<std::string> Names(IQ4XTypedProperties& properties) {
    std::vector<std::string> names;
    for (int i = 0; i < properties.GetCount(); ++i) names.push_back(properties.GetItem(i)->GetName());
    return names;
}

// Supplies the id that a property definition's node is compared with when a selection is made for
// a node.
class TNodeClass : public TInterfacedObject, public virtual IqsInfoNodeClass {
public:
    explicit TNodeClass(std::string id) : id_(std::move(id)) {}
    std::string GetID() override { return id_; }

private:
    std::string id_;
};

class TNode : public TInterfacedObject, public virtual IqsInfoNode {
public:
    // Accepts a null class on purpose, for the test of a node without one.
    explicit TNode(IntfPtr<IqsInfoNodeClass> nodeClass) : nodeClass_(std::move(nodeClass)) {}
    IntfPtr<IqsInfoNodeClass> GetNodeClass() override { return nodeClass_; }

private:
    IntfPtr<IqsInfoNodeClass> nodeClass_;
};

// A property whose text and change count the test sets directly.
class TScriptedProperty : public TInterfacedObject, public virtual IQ4XTypedProperty {
public:
    std::string GetName() override { return "Flag"; }
    std::string GetValue() override { return value; }
    IntfPtr<IQ4XPropertyClass> GetPropertyClass() override { return nullptr; }
    std::string GetTitle() override { return "Flag"; }
    void SetName(const std::string&) override {}
    // Ignores the text and reports no change, so the value and the count move just when the test
    // writes the fields. That lets the two get out of step, which a real property would not show.
    bool SetValue(const std::string&) override { return false; }
    void AssignValue(const std::string&) override {}
    int GetChangeCount() override { return changeCount; }
    bool IsPersistent() override { return false; }

    std::string value;
    int changeCount = 0;
};

TEST(TypedProperties, NamesAreFoundIgnoringCaseAndTheFirstWins) {
    TqsPropertyClasses classes;
    Define(classes, "OutputDir", "", "first");
    Define(classes, "OUTPUTDIR", "", "second");
    EXPECT_EQ(classes.FindByName("outputdir")->GetDefaultValue(), "first");
    const IntfPtr<IQ4XTypedProperties> properties = classes.CreateTypedProperties(nullptr);
    // Both definitions become properties although their names differ in case alone. Lookup by name
    // then stops at the first, so the second is reachable by index only.
    EXPECT_EQ(Names(*properties), (std::vector<std::string>{"OutputDir", "OUTPUTDIR"}));
    EXPECT_EQ(properties->FindByName("outputdir")->GetValue(), "first");
    EXPECT_EQ(properties->FindByName("Missing"), nullptr);
}

TEST(TypedProperties, DefinedPropertiesStartAtChangeCountOneBarePropertiesAtZero) {
    TqsPropertyClasses classes;
    const IntfPtr<IQ4XPropertyClass> definition = Define(classes, "Title");
    definition->SetTitle("Help title");
    const IntfPtr<IQ4XTypedProperties> properties = classes.CreateTypedProperties(nullptr);
    // Creates a bare property with an empty value. As a new property is already empty, nothing
    // changes and its count stays 0.
    properties->SetValueByName("Extra", "", true);
    const IntfPtr<IQ4XTypedProperty> defined = properties->GetItem(0);
    const IntfPtr<IQ4XTypedProperty> bare = properties->GetItem(1);
    // The count of 1 is what makes a wrapper read the default of a definition: a count of 0 is
    // treated as not yet set.
    EXPECT_EQ(defined->GetChangeCount(), 1);
    EXPECT_EQ(bare->GetChangeCount(), 0);
    EXPECT_EQ(defined->GetTitle(), "Help title");
    // Without a definition there is no title to take, so the name stands in for it.
    EXPECT_EQ(bare->GetTitle(), "Extra");
    EXPECT_TRUE(defined->SetValue("x"));
    EXPECT_EQ(defined->GetChangeCount(), 2);
}

TEST(TypedProperties, SetValueByNameCreatesOnlyWhenAllowed) {
    TqsTypedProperties properties;
    try {
        properties.SetValueByName("Missing", "x", false);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No property named: Missing in the property collection.");
    }
    // The refused call must not leave a half-made property behind.
    EXPECT_EQ(properties.GetCount(), 0);
    // Creating a property reports true even for an empty value. After that the result tells
    // whether the text changed: "x" replaces "" and gives true, and setting "x" again gives false.
    EXPECT_TRUE(properties.SetValueByName("Made", "", true));
    EXPECT_TRUE(properties.SetValueByName("made", "x", false));
    EXPECT_FALSE(properties.SetValueByName("MADE", "x", false));
    EXPECT_EQ(properties.GetValueDef("Made", "d"), "x");
    EXPECT_EQ(properties.GetValueDef("Other", "d"), "d");
}

TEST(TypedProperties, ResetValuesEmptiesAndMayDropBareProperties) {
    TqsPropertyClasses classes;
    Define(classes, "A", "", "default A");
    Define(classes, "B");
    // Runs once for each setting on a fresh set, so the first reset cannot influence the second.
    for (const bool removeUndefined : {false, true}) {
        const IntfPtr<IQ4XTypedProperties> properties = classes.CreateTypedProperties(nullptr);
        properties->SetValueByName("Bare1", "1", true);
        properties->SetValueByName("A", "a", false);
        properties->SetValueByName("Bare2", "2", true);
        properties->SetValueByName("B", "b", false);
        properties->ResetValues(removeUndefined);
        // The defined properties come first, in definition order. The bare ones follow in order of
        // creation, even though Bare1 was added before A was set.
        EXPECT_EQ(Names(*properties), removeUndefined ? (std::vector<std::string>{"A", "B"})
                                                      : (std::vector<std::string>{"A", "B", "Bare1", "Bare2"}));
        for (int i = 0; i < properties->GetCount(); ++i) {
            const IntfPtr<IQ4XTypedProperty> property = properties->GetItem(i);
            // Reset means the definition's default, not always an empty text: A goes back to
            // "default A", while B and the bare properties become empty.
            EXPECT_EQ(property->GetValue(), property->GetName() == "A" ? "default A" : "") << property->GetName();
        }
    }
}

TEST(TypedProperties, BooleansReadAsTheStringRoutinesSay) {
    TqsTypedProperties properties;
    const struct {
        const char* text;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"yes", false, true}, {"TRUE", false, true}, {"1", false, true},   {"No", true, false},
        {"false", true, false}, {"0", true, false}, {"maybe", true, true}, {"maybe", false, false},
        {" yes", false, false},
    };
    // Recognised words ignore case and override the default. Other text gives the default, so
    // "maybe" is tried with both. " yes" counts as unrecognised because the leading space is not
    // trimmed.
    for (const auto& c : cases) {
        properties.SetValueByName("Flag", c.text, true);
        EXPECT_EQ(properties.GetBooleanDef("flag", c.defaultValue), c.expected) << c.text;
    }
    EXPECT_TRUE(properties.GetBooleanDef("Missing", true));
    properties.SetBoolean("Flag", true);
    EXPECT_EQ(properties.GetValueDef("Flag", ""), "Yes");
    // SetBoolean creates a missing property by itself, unlike SetValueByName, which needs
    // permission. The value is stored as "Yes" or "No".
    properties.SetBoolean("New", false);
    EXPECT_EQ(properties.GetValueDef("New", ""), "No");
}

TEST(TypedProperties, SelectForInfoNodeTakesTheSameObjectsOfTheNodesClass) {
    TqsPropertyClasses classes;
    Define(classes, "Output", "PATHS");
    Define(classes, "Title", "General");
    Define(classes, "Source", "paths");
    const IntfPtr<IQ4XTypedProperties> properties = classes.CreateTypedProperties(nullptr);
    // This property is named like the node class but has no definition, so it must not be
    // selected: the match is made on the definition's node, not on the property's name.
    properties->SetValueByName("Paths", "bare", true);
    // A nonnull marker that is not dereferenced. The handler is later called with null, so finding
    // null in it proves that the handler ran.
    void* seen = reinterpret_cast<void*>(1);
    properties->SetOnChanged([&seen](void* sender) { seen = sender; });

    TNode node(IntfPtr<IqsInfoNodeClass>(new TNodeClass("Paths")));
    const IntfPtr<IQ4XTypedProperties> selection = properties->SelectForInfoNode(&node);
    // "PATHS" and "paths" both match the id "Paths", and the selection keeps the order of the full
    // set.
    EXPECT_EQ(Names(*selection), (std::vector<std::string>{"Output", "Source"}));
    // The selection shares the property objects, so a value set through it shows in the full set
    // too. It also carries over the change handler, as the next call shows.
    EXPECT_EQ(selection->GetItem(0), properties->GetItem(0));
    selection->GetOnChanged()(nullptr);
    EXPECT_EQ(seen, nullptr);

    TNode classless(nullptr);
    EXPECT_THROW(properties->SelectForInfoNode(&classless), EAssertionFailed);
    EXPECT_THROW(properties->SelectForInfoNode(nullptr), EAssertionFailed);
}

TEST(TypedProperties, ComponentSetsTakeOnlyTheDefinitionsOfThatVeryComponent) {
    const IntfPtr<TQ4XComponentCategory> category(new TQ4XComponentCategory("Drivers", nullptr));
    // Two components of the same category and name show that a definition is bound to the object
    // itself and not to what it is called.
    const IntfPtr<IQ4XComponent> driver = category->AddComponent("ODBC", nullptr);
    const IntfPtr<IQ4XComponent> namesake = category->AddComponent("ODBC", nullptr);
    TqsPropertyClasses classes;
    Define(classes, "DSN")->GetComponents()->Add(driver);
    Define(classes, "Other")->GetComponents()->Add(namesake);
    Define(classes, "Unbound");
    // For a component, the set leaves out definitions bound to others and also those bound to
    // none. A null component means no filter, so it gives the full list.
    EXPECT_EQ(Names(*classes.CreateTypedProperties(driver.get())), (std::vector<std::string>{"DSN"}));
    EXPECT_EQ(Names(*classes.CreateTypedProperties(nullptr)), (std::vector<std::string>{"DSN", "Other", "Unbound"}));
    category->DeepRelease();
}

TEST(PropertyWrapperBoolean, ConvertsAgainOnlyAfterTheChangeCountRose) {
    const IntfPtr<TScriptedProperty> property(new TScriptedProperty);
    const IntfPtr<IQ4XTypedProperties> properties(new TqsTypedProperties);
    properties->Add(IntfPtr<IQ4XTypedProperty>(property.get()));
    TQ4XPropertyWrapper_Boolean wrapper("flag", properties, true);

    EXPECT_TRUE(wrapper.GetValue());  // count 0: the default
    // Raising the count from 0 to 1 along with the text makes the next read convert "No".
    property->value = "No";
    property->changeCount = 1;
    EXPECT_FALSE(wrapper.GetValue());
    // The text changes but the count stays at 1, so the wrapper must answer with the false it has
    // cached.
    property->value = "Yes";
    EXPECT_FALSE(wrapper.GetValue());
    // The count jumps from 1 to 3, so the wrapper must not rely on steps of one.
    property->changeCount = 3;
    EXPECT_TRUE(wrapper.GetValue());
    property->value = "garbage";
    property->changeCount = 4;
    EXPECT_TRUE(wrapper.GetValue());
}

TEST(PropertyWrapperBoolean, FollowsADefinedProperty) {
    TqsPropertyClasses classes;
    Define(classes, "ShowHints", "", "Yes");
    const IntfPtr<IQ4XTypedProperties> properties = classes.CreateTypedProperties(nullptr);
    TQ4XPropertyWrapper_Boolean wrapper("ShowHints", properties, false);
    // The wrapper's own default is false, so true can come only from the definition's "Yes". It is
    // read at once because a defined property starts at count 1.
    EXPECT_TRUE(wrapper.GetValue());
    properties->SetBoolean("ShowHints", false);
    EXPECT_FALSE(wrapper.GetValue());
}

// The work threads of a build read one setting at once, the first reads
// resolving and converting it (ThreadSanitizer reported the race).
TEST(PropertyWrapperBoolean, ThreadsReadItAtOnce) {
    TqsPropertyClasses classes;
    Define(classes, "ShowHints", "", "No");
    const IntfPtr<IQ4XTypedProperties> properties = classes.CreateTypedProperties(nullptr);
    // The value is set before the threads start and not written afterwards. The definition's "No"
    // and the wrapper's false both differ from it, so a read that returned a value not yet
    // converted would be missed in the total.
    properties->SetBoolean("ShowHints", true);
    TQ4XPropertyWrapper_Boolean wrapper("ShowHints", properties, false);
    std::atomic<int> trueReads{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                if (wrapper.GetValue()) ++trueReads;
        });
    // Joining first makes the total final: 8 threads with 200 reads each must give 1600.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(trueReads.load(), 8 * 200);
}

TEST(PropertyWrapperBoolean, AnUnknownPropertyRaises) {
    // Constructing the wrapper with an unknown name succeeds, as the name is looked up on the
    // first read. A null property set, by contrast, is refused in the constructor.
    TQ4XPropertyWrapper_Boolean wrapper("Missing", IntfPtr<IQ4XTypedProperties>(new TqsTypedProperties), false);
    try {
        wrapper.GetValue();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal error. Unknown property: Missing");
    }
    EXPECT_THROW(TQ4XPropertyWrapper_Boolean("Flag", nullptr, false), EAssertionFailed);
}

}  // namespace
