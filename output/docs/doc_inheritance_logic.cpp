/*
 * Walks the class tree below a root class and pairs members with the places their documentation
 * can come from. A redeclared property or event is paired with the nearest ancestor's member of
 * the same name, any other event with its event type. The pairs go to the handler, which does the
 * actual inheriting. A class is handled before the subclasses reached through it, so an ancestor
 * inside the tree has had its turn first.
 */
#include "output/docs/doc_inheritance_logic.h"

#include <unordered_set>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/model/opascal_ancestors.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/property_doc_inheritance_handler.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_DocInheritanceHandlers_Imp";

// The first member of that name (ignoring case) of the nearest ancestor that
// has one; null when none has.
TOPascal_Property* FindAncestorMember(const TOPascal_Class& type, const TOPascal_Property& member, bool events) {
    TOPascal_AncestorWalk walk(type);
    while (walk.Next()) {
        const TOPascal_ClassOrInterface& ancestor = walk.Current();
        const int count = events ? ancestor.EventCount() : ancestor.PropertyCount();
        // The match may itself be a redeclaration; the search does not go on to the original
        // declaration.
        for (int i = 0; i < count; ++i) {
            TOPascal_Property* candidate = events ? ancestor.GetEvent(i) : ancestor.GetProperty(i);
            if (AnsiSameText(candidate->Name, member.Name)) return candidate;
        }
    }
    return nullptr;
}

}  // namespace

TQ4RDocInheritanceLogic::TQ4RDocInheritanceLogic(IntfPtr<IPropertyDocInheritanceHandler> handler,
                                                 IntfPtr<IqsEventTypeProvider> eventTypes)
    : handler_(std::move(handler)), eventTypes_(std::move(eventTypes)) {
    // Checks the members, because the parameters have been emptied by the moves.
    QS_ASSERT(handler_, kUnit);
    QS_ASSERT(eventTypes_, kUnit);
}

TQ4RDocInheritanceLogic::~TQ4RDocInheritanceLogic() = default;

void TQ4RDocInheritanceLogic::Run(TOPascal_Class* rootClass) {
    QS_ASSERT(rootClass, kUnit);
    // Depth first, each class once, subclasses in their order.
    std::unordered_set<const TOPascal_Class*> visited;
    std::vector<TOPascal_Class*> pending{rootClass};
    while (!pending.empty()) {
        TOPascal_Class* type = pending.back();
        pending.pop_back();
        if (!visited.insert(type).second) continue;
        // The root's redeclared members are left alone, but its events still go through the event
        // type step below.
        if (type != rootClass) InheritFromAncestors(*type);
        for (int i = 0; i < type->EventCount(); ++i) {
            TOPascal_Event* event = type->GetEvent(i);
            // Redeclared events take their documentation from an ancestor instead.
            if (event->IsRedeclaration) continue;
            if (TOPascal_EventType* eventType = eventTypes_->FindEventType(event->PropertyType))
                handler_->InheritFromEventType(eventType, event);
        }
        // Pushed last to first, because the stack hands back the newest entry: with subclasses A
        // and B, B goes in first, then A is taken out and its whole subtree is done before B.
        for (int i = type->SubclassCount() - 1; i >= 0; --i) pending.push_back(type->GetSubclass(i));
    }
}

void TQ4RDocInheritanceLogic::InheritFromAncestors(TOPascal_Class& type) {
    if (!type.GetAncestor()) return;
    for (int i = 0; i < type.PropertyCount(); ++i) {
        TOPascal_Property* property = type.GetProperty(i);
        // A newly declared property has no ancestor member to inherit from, even if a name happens
        // to match.
        if (!property->IsRedeclaration) continue;
        if (TOPascal_Property* ancestor = FindAncestorMember(type, *property, false))
            handler_->InheritFromAncestorMember(ancestor, property);
    }
    for (int i = 0; i < type.EventCount(); ++i) {
        TOPascal_Property* event = type.GetEvent(i);
        if (!event->IsRedeclaration) continue;
        if (TOPascal_Property* ancestor = FindAncestorMember(type, *event, true))
            handler_->InheritFromAncestorMember(ancestor, event);
    }
}

}  // namespace vessaro
