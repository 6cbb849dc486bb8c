// The "IsEven" answer shared by every help-source object, and its engine.

#include "output/helpsource/q4r_object.h"

#include "foundation/base/errors.h"
#include "output/helpsource/vessaro_templato_engine.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TqsTemplatoLanguage_Q4RObject::TqsTemplatoLanguage_Q4RObject() {
    // The lambda calls the virtual GetIsEven when the query is evaluated, so an override in a
    // derived class decides the answer although the registration runs in this constructor.
    RegisterBooleanQuery("IsEven", [this] { return GetIsEven(); });
    SortMembers();
}

TqsVessaro_TemplatoEngine& TqsTemplatoLanguage_Q4RObject::HelpSourceEngine() const {
    // The cast gives null both for no engine and for another kind, so the single assertion covers
    // both.
    auto* engine = dynamic_cast<TqsVessaro_TemplatoEngine*>(Engine());
    QS_ASSERT(engine != nullptr, kUnit);
    return *engine;
}

void TqsTemplatoLanguage_Q4RObject::OutputDocText(const std::string& text) const {
    HelpSourceEngine().EmitDocText(text);
}

}  // namespace vessaro
