// The queries of "Method" and "AncestorMethod".

#include "output/helpsource/members/method_objects.h"

#include "foundation/base/errors.h"
#include "output/helpsource/members/member_symbol_links.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TQ4R_TemplatoObject_Method::TQ4R_TemplatoObject_Method() {
    // IsPrivate and IsProtected answer false without a method, whereas the queries that go through
    // Required assert one.
    RegisterBooleanQuery("IsPrivate", [this] { return GetMethod() && GetMethod()->Visibility == TOPascal_Visibility::Private; });
    RegisterBooleanQuery("IsProtected",
                         [this] { return GetMethod() && GetMethod()->Visibility == TOPascal_Visibility::Protected; });
    RegisterBooleanQuery("IsAbstract", [this] { return Required().IsAbstract; });
    RegisterBooleanQuery("IsVirtual", [this] { return Required().IsVirtual(); });
    RegisterBooleanQuery("IsDynamic", [this] { return Required().IsDynamic(); });
    RegisterBooleanQuery("IsMessage", [this] { return Required().IsMessage(); });
    RegisterBooleanQuery("IsOverride", [this] { return Required().IsOverride(); });
    RegisterBooleanQuery("IsNonStatic", [this] { return Required().IsNonStatic(); });
    RegisterBooleanQuery("IsReintroduced", [this] { return Required().IsReintroduced; });
    // Writes nothing when no method is set.
    RegisterTextQuery("MessageExpression", [this] {
        if (GetMethod()) Output(GetMethod()->MessageExpression);
    });
    SortMembers();
}

// No pointer is kept in this class; the base class holds the routine and GetMethod reads it back
// from there.
void TQ4R_TemplatoObject_Method::SetMethod(TOPascal_Method* method) { SetRoutineOrMethod(method); }

TOPascal_Method* TQ4R_TemplatoObject_Method::GetMethod() const {
    // The cast is not checked at run time. It holds only as long as the routine stored in the base
    // class really is a TOPascal_Method, which SetMethod ensures by its parameter type.
    return static_cast<TOPascal_Method*>(GetRoutineOrMethod());
}

const TOPascal_Method& TQ4R_TemplatoObject_Method::Required() const {
    QS_ASSERT(GetMethod() != nullptr, kUnit);
    return *GetMethod();
}

// Reaches the owner through the method's group. The result is null if there is no method, if its
// group is not a TOPascal_MethodGroup, or if that group has no owner, so callers have to test it.
const TOPascal_ClassOrInterface* TQ4R_TemplatoObject_Method::Owner() const {
    const TOPascal_Method* method = GetMethod();
    const auto* group = method ? dynamic_cast<const TOPascal_MethodGroup*>(method->Group) : nullptr;
    return group ? group->Owner : nullptr;
}

std::string TQ4R_TemplatoObject_Method::GetName() const {
    return GetMethod() ? GetMethod()->GetRoutineName() : std::string();
}

std::string TQ4R_TemplatoObject_Method::GetUnitName() const { return Required().GetUnitName(); }

std::string TQ4R_TemplatoObject_Method::GetTopicID() {
    if (!GetMethod()) return "Q4R_Bug in TQ4R_TemplatoObject_Method.GetTopicID";
    // A missing method yields the fixed text above, but a method without an owner is an assertion
    // failure.
    QS_ASSERT(Owner() != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    // GetName returns a temporary string, which lives until this return statement is complete. The
    // symbol filler refers to it, so the call must not be split in a way that ends the string
    // earlier.
    return MemberTopicID(engine, TMemberSymbolKind::Method, *Owner(), GetName());
}

std::string TQ4R_TemplatoObject_Method::GetTopicURL() {
    if (!GetMethod()) return "Q4R_Bug in TQ4R_TemplatoObject_Method.GetTopicURL";
    QS_ASSERT(Owner() != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return MemberTopicURL(engine, TMemberSymbolKind::Method, *Owner(), GetName());
}

std::string TQ4R_TemplatoObject_Method::ExampleTopicPrefix() const {
    const TOPascal_ClassOrInterface* owner = Owner();
    // Without an owner the prefix is just m_, and unlike the method group's version this one logs
    // nothing.
    return "m_" + (owner ? owner->Name : std::string());
}

// The base constructor has already registered and sorted the queries of Method, so this object
// answers those as well. Sorting is repeated because Exists is added afterwards.
TQ4R_TemplatoObject_AncestorMethod::TQ4R_TemplatoObject_AncestorMethod() {
    // Lets a template test for an ancestor method before it asks queries such as IsVirtual, which
    // assert when there is none.
    RegisterBooleanQuery("Exists", [this] { return GetMethod() != nullptr; });
    SortMembers();
}

void TQ4R_TemplatoObject_AncestorMethod::Clear() { SetMethod(nullptr); }

}  // namespace vessaro
