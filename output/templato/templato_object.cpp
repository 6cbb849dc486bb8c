/*
 * Keeps the named members of one Templato object and finds them again when templates are bound.
 * The Register methods wrap each callable in a part and append it through AddMember, which marks
 * the list unsorted. The typed Find methods go through FindMember, which sorts on demand and then
 * does a binary search. When a text query runs, its callable can write through Output to the
 * engine bound at that moment.
 */
#include "output/templato/templato_object.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "output/templato/templato_engine.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QSTemplatoEngine";

}  // namespace

TqsTemplatoLanguage_Object::TqsTemplatoLanguage_Object(IL1InternalTracepane* tracepane)
    : tracepane_(tracepane ? tracepane : &TracepaneClient()) {}

TqsTemplatoLanguage_Object::~TqsTemplatoLanguage_Object() = default;

void TqsTemplatoLanguage_Object::AddMember(const std::string& name, std::unique_ptr<TObject> member) {
    members_.push_back({name, std::move(member)});
    // The sort waits for the next look-up, so a long run of registrations costs one sort, not one
    // per member.
    sorted_ = false;
}

void TqsTemplatoLanguage_Object::RegisterTextQuery(const std::string& name, std::function<void()> method) {
    QS_ASSERT(method, kUnit);
    AddMember(name, std::make_unique<TqsTemplatoLanguage_MethodInvocation>(std::move(method)));
}

void TqsTemplatoLanguage_Object::RegisterBooleanQuery(const std::string& name, std::function<bool()> method) {
    QS_ASSERT(method, kUnit);
    AddMember(name, std::make_unique<TqsTemplatoLanguage_AtomicBooleanExpression>(std::move(method)));
}

void TqsTemplatoLanguage_Object::RegisterEnumerator(const std::string& name, TemplatoEnumeratorMethod method) {
    QS_ASSERT(method, kUnit);
    AddMember(name, std::make_unique<TqsTemplatoLanguage_Enumerator>(std::move(method)));
}

void TqsTemplatoLanguage_Object::SortMembers() const {
    // Stable, so names equal but for case keep their registration order and the search lands on
    // the earliest. Only the owning pointers move; parts already handed out stay at their
    // addresses.
    std::stable_sort(members_.begin(), members_.end(),
                     [](const TMember& a, const TMember& b) { return AnsiCompareText(a.name, b.name) < 0; });
    sorted_ = true;
}

TObject* TqsTemplatoLanguage_Object::FindMember(const std::string& name) const {
    if (!sorted_) SortMembers();
    const auto found = std::lower_bound(members_.begin(), members_.end(), name, [](const TMember& m, const std::string& n) {
        return AnsiCompareText(m.name, n) < 0;
    });
    // lower_bound gives the first name not less than the one sought, so a miss lands on a
    // neighbour or on the end.
    if (found == members_.end() || AnsiCompareText(found->name, name) != 0) return nullptr;
    return found->object.get();
}

TqsTemplatoLanguage_MethodInvocation* TqsTemplatoLanguage_Object::FindTextQuery(const std::string& name) const {
    // The cast turns a member of another kind into nullptr, just like an unknown name.
    return dynamic_cast<TqsTemplatoLanguage_MethodInvocation*>(FindMember(name));
}

TqsTemplatoLanguage_AtomicBooleanExpression* TqsTemplatoLanguage_Object::FindBooleanQuery(
    const std::string& name) const {
    return dynamic_cast<TqsTemplatoLanguage_AtomicBooleanExpression*>(FindMember(name));
}

TqsTemplatoLanguage_Enumerator* TqsTemplatoLanguage_Object::FindEnumerator(const std::string& name) const {
    return dynamic_cast<TqsTemplatoLanguage_Enumerator*>(FindMember(name));
}

void TqsTemplatoLanguage_Object::Output(const std::string& text) const {
    if (engine_)
        engine_->Emit(text);
    else
        tracepane_->WriteLine("Templato Engine=nil in TqsTemplatoLanguage_Object.Output");
}

}  // namespace vessaro
