// "ComponentLinks": a book per component with its properties, methods and
// events, inherited ones marked with their declaring class.

#include "output/toclinks/toc_link_generators.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "output/toclinks/output_translator.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_interfaces.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "framework/components/named_value.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "Q4R_ComponentLinksTOCLinkGenerator";

// Selects three things in AddMemberBook that have to agree: the check for members, the collecting
// call and the kind of symbol the id is made from.
enum class TMemberKind { Property, Method, Event };

// The class that declares a member.
const TOPascal_ClassOrInterface* DeclaringClass(TObject* member) {
    // Method groups and properties are tried in turn. Whatever passes neither cast, a null member
    // included, leaves owner null and stops at the assertion, so events too have to pass as
    // properties.
    const TOPascal_ClassOrInterface* owner = nullptr;
    if (auto* group = dynamic_cast<TOPascal_MethodGroup*>(member))
        owner = group->Owner;
    else if (auto* property = dynamic_cast<TOPascal_Property*>(member))
        owner = property->Owner;
    QS_ASSERT(owner != nullptr, kUnit);
    // AddMemberBook reads the unit's name through the result without a check of its own.
    QS_ASSERT(owner->Unit != nullptr, kUnit);
    return owner;
}

// One sub-book of members, when the class has any to show.
void AddMemberBook(IQ4RTOC_TopicBook& classBook, const TOPascal_Class& component, TMemberKind kind,
                   IQ4RIncludeCalculator& calculator, IVessaro_SymbolLinkTranslator& translator) {
    TStringList members;
    const char* title = nullptr;
    switch (kind) {
        case TMemberKind::Property:
            // Leaving before AddBook is what keeps a component without such members from getting
            // an empty sub-book; the other two kinds do the same.
            if (!component.HasPropertiesToDisplay(&calculator, true)) return;
            component.CollectProperties(&members, &calculator, true, true);
            title = "Properties";
            break;
        case TMemberKind::Method:
            if (!component.HasMethodsToDisplay(&calculator, true)) return;
            component.CollectMethodGroups(&members, &calculator, true, true);
            title = "Methods";
            break;
        case TMemberKind::Event:
            if (!component.HasEventsToDisplay(&calculator, true)) return;
            component.CollectEvents(&members, &calculator, true, true);
            title = "Events";
            break;
    }
    // Sorting comes before the loop, which reads a name and its object by the same index.
    // Inherited members end up among the class's own, not after them.
    members.Sort();
    // Nothing collected means no book, whatever the check above answered.
    if (members.Count() == 0) return;
    const IntfPtr<IQ4RTOC_TopicBook> book = classBook.AddBook(title);
    TqsSymbolName symbol;
    for (int i = 0; i < members.Count(); ++i) {
        // The topic belongs to the class that declares the member, not to the component listing
        // it. Color, inherited by TShape from TBase, links to TBase's Color.
        const TOPascal_ClassOrInterface* owner = DeclaringClass(members.Objects(i));
        const std::string& unit = owner->Unit->Name;
        switch (kind) {
            case TMemberKind::Property: symbol.SetAsProperty(unit, owner->Name, members[i], true); break;
            case TMemberKind::Method: symbol.SetAsMethod(unit, owner->Name, members[i], true); break;
            case TMemberKind::Event: symbol.SetAsEvent(unit, owner->Name, members[i], true); break;
        }
        const std::string id = translator.SymbolToTopicID(symbol);
        // An empty id means the member has no topic, so it is left out instead of becoming a link
        // that leads nowhere.
        if (id.empty()) continue;
        std::string caption = members[i];
        // In TShape's book the inherited property reads "Color    (TBase)", while its own Width
        // stays bare.
        if (owner->Name != component.Name) caption += "    (" + owner->Name + ")";
        book->AddTopicLink(caption, id);
    }
}

}  // namespace

// Adds one book per included component to the item's target and lets AddMemberBook fill it. The
// byte maxVisibility holds a TOPascal_Visibility value and limits which members are listed.
void AddComponentLinks(IQ4RTOC_TOCLinkGenerator& item, IQ4RUnitStructure& units,
                       IVessaro_SymbolLinkTranslator& translator, std::uint8_t maxVisibility) {
    // Has to come before LinkTargetOf, which gives a titled item its outer book; otherwise a
    // library without components would show an empty one.
    if (!units.HasIncludedComponents()) return;
    const IntfPtr<IQ4RIncludeCalculator> calculator(
        new TQ4RTrivialIncludeCalculator(static_cast<TOPascal_Visibility>(maxVisibility)));
    const IntfPtr<IQ4RTOC_ItemCollection> target = LinkTargetOf(item);
    TqsSymbolName symbol;
    for (int i = 0; i < units.ClassCount(); ++i) {
        const TOPascal_Class* component = units.GetClass(i);
        // A plain ancestor gets no book of its own, though its members can still appear in the
        // books of components derived from it.
        if (!component->IsIncluded() || !component->IsComponent()) continue;
        QS_ASSERT(component->Unit != nullptr, kUnit);
        const IntfPtr<IQ4RTOC_TopicBook> book = target->AddBook(component->Name);
        symbol.SetAsClass(component->Unit->Name, component->Name);
        // The book is a link as well as a container: opening it leads to the component's own class
        // topic.
        book->GetLink()->SetTitle(component->Name);
        book->GetLink()->SetID(translator.SymbolToTopicID(symbol));
        // This order is the order of the sub-books in the contents.
        for (const TMemberKind kind : {TMemberKind::Property, TMemberKind::Method, TMemberKind::Event})
            AddMemberBook(*book, *component, kind, *calculator, translator);
    }
}

// Takes the item, unit structure, translator and visibility limit out of the build's arguments and
// passes them to AddComponentLinks, which needs no running build and can be tested alone.
void TQ4RTocLinkGenerator_ComponentLinks::GenerateLinks(IQ4RTocLinkGeneratorArgs* args) {
    QS_ASSERT(args, kUnit);
    const IntfPtr<IQ4RTOC_TOCLinkGenerator> item = args->GetCurrentItem();
    const IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> taskArgs = args->GetTaskArgs();
    QS_ASSERT(item && taskArgs, kUnit);
    const IntfPtr<IQ4RBuildProcess_Variables> variables = taskArgs->GetVariables();
    QS_ASSERT(variables, kUnit);
    // The unit structure must already be among the build variables under this name. A value that
    // does not support the interface gives null and stops at the assertion.
    const IntfPtr<IQ4RUnitStructure> units =
        Supports<IQ4RUnitStructure>(variables->GetVariable("UnitStructure")->GetInterface().get());
    QS_ASSERT(units, kUnit);
    const IntfPtr<IVessaro_SymbolLinkTranslator> translator = CurrentSymbolLinkTranslator(*taskArgs);
    AddComponentLinks(*item, *units, *translator, CurrentOutputSettings(*taskArgs)->GetMaxVisibility());
}

}  // namespace vessaro
