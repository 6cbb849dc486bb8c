// The queries of "MethodGroup" and its enumeration of the overloads.

#include "output/helpsource/members/method_group_object.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/members/member_symbol_links.h"
#include "output/helpsource/members/method_objects.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TQ4R_TemplatoObject_MethodGroup::TQ4R_TemplatoObject_MethodGroup() {
    RegisterEnumerator("EnumMethods", [this](TqsCompiledTemplate& itemTemplate) { EnumMethods(itemTemplate); });
    // Wraps a test of the group so that it answers false while no group is set. The registered
    // lambda outlives this constructor, so it holds its own copy of f.
    auto flag = [this](const char* name, std::function<bool(const TOPascal_MethodGroup&)> f) {
        RegisterBooleanQuery(name, [this, f] { return group_ && f(*group_); });
    };
    // Asks the first overload on behalf of the whole group: if the first is virtual and the second
    // is not, IsVirtual is true. The group must hold at least one method, because the result of
    // GetFirstMethod is dereferenced unchecked.
    auto first = [&flag](const char* name, std::function<bool(const TOPascal_Method&)> f) {
        flag(name, [f](const TOPascal_MethodGroup& g) { return f(*g.GetFirstMethod()); });
    };
    using V = TOPascal_Visibility;
    // Published and automated methods count as public here. The three visibility queries do not
    // exclude each other: a group with one public and one private overload answers true to both
    // HasPublicMethod and HasPrivateMethod.
    flag("HasPublicMethod",
         [](const TOPascal_MethodGroup& g) { return g.HasMethodWithVisibility({V::Public, V::Published, V::Automated}); });
    flag("HasProtectedMethod", [](const TOPascal_MethodGroup& g) { return g.HasMethodWithVisibility({V::Protected}); });
    flag("HasPrivateMethod", [](const TOPascal_MethodGroup& g) { return g.HasMethodWithVisibility({V::Private}); });
    first("IsNonStatic", [](const TOPascal_Method& m) { return m.IsNonStatic(); });
    first("IsVirtual", [](const TOPascal_Method& m) { return m.IsVirtual(); });
    first("IsDynamic", [](const TOPascal_Method& m) { return m.IsDynamic(); });
    first("IsOverride", [](const TOPascal_Method& m) { return m.IsOverride(); });
    first("IsMessage", [](const TOPascal_Method& m) { return m.IsMessage(); });
    first("IsAbstract", [](const TOPascal_Method& m) { return m.IsAbstract; });
    first("IsReintroduced", [](const TOPascal_Method& m) { return m.IsReintroduced; });
    SortMembers();
}

void TQ4R_TemplatoObject_MethodGroup::SetGroup(TOPascal_MethodGroup* group) {
    group_ = group;
    // The base class keeps its own pointer to the documented object, so it has to change together
    // with group_.
    SetDocObject(group);
}

TOPascal_RoutineOrMethodGroup* TQ4R_TemplatoObject_MethodGroup::GetGroupObject() const { return group_; }

std::string TQ4R_TemplatoObject_MethodGroup::GetUnitName() const {
    QS_ASSERT(group_ && group_->Owner && group_->Owner->GetUnit(), kUnit);
    return group_->Owner->GetUnit()->Name;
}

std::string TQ4R_TemplatoObject_MethodGroup::GetTopicID() {
    QS_ASSERT(group_ && group_->Owner, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    // Only the group's name enters the symbol and no parameter list does, so all overloads share
    // one topic ID.
    return MemberTopicID(engine, TMemberSymbolKind::Method, *group_->Owner, group_->Name);
}

std::string TQ4R_TemplatoObject_MethodGroup::GetTopicURL() {
    QS_ASSERT(group_ && group_->Owner, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return MemberTopicURL(engine, TMemberSymbolKind::Method, *group_->Owner, group_->Name);
}

std::string TQ4R_TemplatoObject_MethodGroup::ExampleTopicPrefix() const {
    if (!group_ || !group_->Owner) {
        Logger().LogBug("fCodeMethodGroup.ParentClassOrInterface=nil", "TQ4R_TemplatoObject_MethodGroup.GetNameOfClass");
        return "m_";
    }
    // An owner named TList gives m_TList.
    return "m_" + group_->Owner->Name;
}

// Executes the item template once for each included overload, with Method and AncestorMethod set
// to match. Both objects keep their last values after the loop.
void TQ4R_TemplatoObject_MethodGroup::EnumMethods(TqsCompiledTemplate& itemTemplate) {
    QS_ASSERT(group_ && group_->Owner, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    TQ4R_TemplatoObject_Method& method = engine.Members().Method();
    TQ4R_TemplatoObject_AncestorMethod& ancestorMethod = engine.Members().AncestorMethod();
    // The scope object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the loop runs.
    const TBaseObjectScope current(engine.BaseObject(), &method);
    // Null when the owner is an interface, in which case the loop clears AncestorMethod for every
    // overload.
    const auto* ownerClass = dynamic_cast<const TOPascal_Class*>(group_->Owner);
    // Counts the rows written, not the overloads visited. If the second of three overloads is
    // excluded, the rows get 0 and 1, so they are even and odd; the loop index would give 0 and 2
    // and make both even.
    int delivered = 0;
    for (int i = 0; i < group_->Count(); ++i) {
        TOPascal_Method* overload = group_->GetMethod(i);
        if (!overload->IsIncluded()) continue;
        method.SetMethod(overload);
        // An interface's method has no ancestor method: one kept from a
        // class's method before would link to an unrelated topic.
        TOPascal_Method* inAncestor =
            ownerClass && ownerClass->Ancestor ? ownerClass->Ancestor->FindMatchingMethod(overload) : nullptr;
        if (inAncestor)
            ancestorMethod.SetMethod(inAncestor);
        else
            ancestorMethod.Clear();
        // Has to be set before the template runs, as the template may query it for this row.
        method.SetIsEven(delivered % 2 == 0);
        itemTemplate.Execute();
        ++delivered;
    }
}

}  // namespace vessaro
