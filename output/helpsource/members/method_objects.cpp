// The queries of "Method" and "AncestorMethod".

#include "output/helpsource/members/method_objects.h"

#include "foundation/base/errors.h"
#include "output/helpsource/members/member_symbol_links.h"
#include "output/helpsource/members/routine_or_method_queries.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TQ4R_TemplatoObject_Method::TQ4R_TemplatoObject_Method() {
    RegisterRoutineOrMethodQueries(*this, [this] { return method_; }, [this] { return GetImplementation(); });
    RegisterBooleanQuery("IsPrivate", [this] { return method_ && method_->Visibility == TOPascal_Visibility::Private; });
    RegisterBooleanQuery("IsProtected",
                         [this] { return method_ && method_->Visibility == TOPascal_Visibility::Protected; });
    RegisterBooleanQuery("IsAbstract", [this] { return Required().IsAbstract; });
    RegisterBooleanQuery("IsVirtual", [this] { return Required().IsVirtual(); });
    RegisterBooleanQuery("IsDynamic", [this] { return Required().IsDynamic(); });
    RegisterBooleanQuery("IsMessage", [this] { return Required().IsMessage(); });
    RegisterBooleanQuery("IsOverride", [this] { return Required().IsOverride(); });
    RegisterBooleanQuery("IsNonStatic", [this] { return Required().IsNonStatic(); });
    RegisterBooleanQuery("IsReintroduced", [this] { return Required().IsReintroduced; });
    RegisterTextQuery("MessageExpression", [this] {
        if (method_) Output(method_->MessageExpression);
    });
    SortMembers();
}

void TQ4R_TemplatoObject_Method::SetMethod(TOPascal_Method* method) {
    method_ = method;
    SetDocObject(method);
}

const TOPascal_Method& TQ4R_TemplatoObject_Method::Required() const {
    QS_ASSERT(method_ != nullptr, kUnit);
    return *method_;
}

const TOPascal_ClassOrInterface* TQ4R_TemplatoObject_Method::Owner() const {
    const auto* group = method_ ? dynamic_cast<const TOPascal_MethodGroup*>(method_->Group) : nullptr;
    return group ? group->Owner : nullptr;
}

std::string TQ4R_TemplatoObject_Method::GetName() const {
    return method_ ? method_->GetRoutineName() : std::string();
}

std::string TQ4R_TemplatoObject_Method::GetUnitName() const { return Required().GetUnitName(); }

std::string TQ4R_TemplatoObject_Method::GetTopicID() {
    if (!method_) return "Q4R_Bug in TQ4R_TemplatoObject_Method.GetTopicID";
    QS_ASSERT(Owner() != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return SymbolTopicID(engine, FillMemberSymbol(engine, TMemberSymbolKind::Method, *Owner(), GetName()));
}

std::string TQ4R_TemplatoObject_Method::GetTopicURL() {
    if (!method_) return "Q4R_Bug in TQ4R_TemplatoObject_Method.GetTopicURL";
    QS_ASSERT(Owner() != nullptr, kUnit);
    TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
    return SymbolTopicURL(engine, FillMemberSymbol(engine, TMemberSymbolKind::Method, *Owner(), GetName()));
}

std::string TQ4R_TemplatoObject_Method::ExampleTopicPrefix() const {
    const TOPascal_ClassOrInterface* owner = Owner();
    return "m_" + (owner ? owner->Name : std::string());
}

std::string TQ4R_TemplatoObject_Method::GetImplementation() const {
    return method_ ? method_->Body : std::string();
}

TQ4R_TemplatoObject_AncestorMethod::TQ4R_TemplatoObject_AncestorMethod() {
    RegisterBooleanQuery("Exists", [this] { return GetMethod() != nullptr; });
    SortMembers();
}

void TQ4R_TemplatoObject_AncestorMethod::Clear() { SetMethod(nullptr); }

}  // namespace vessaro
