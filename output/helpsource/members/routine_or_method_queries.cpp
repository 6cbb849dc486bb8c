// The queries shared by routines and methods.

#include "output/helpsource/members/routine_or_method_queries.h"

#include "foundation/base/string_list.h"
#include "output/templato/templato_object.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

// Registers on a template object the queries about one overload, and finds that overload's index
// in its group. The two callbacks are stored and run each time a query is asked, so the answers
// follow whatever item is current then.
int OverloadPosition(const TOPascal_RoutineOrMethod& overload) {
    if (!overload.Group) return 0;
    for (int i = 0; i < overload.Group->Count(); ++i)
        if (overload.Group->GetRoutineOrMethod(i) == &overload) return i;
    return 0;
}

void RegisterRoutineOrMethodQueries(TqsTemplatoLanguage_Object& object,
                                    std::function<const TOPascal_RoutineOrMethod*()> current,
                                    std::function<std::string()> implementation) {
    // The callbacks are copied into the stored query, but object is held by reference and must
    // outlive it.
    auto text = [&object, current](const char* name, std::function<std::string(const TOPascal_RoutineOrMethod&)> f) {
        object.RegisterTextQuery(name, [&object, current, f] {
            if (const TOPascal_RoutineOrMethod* overload = current()) object.Output(f(*overload));
        });
    };
    text("Type", [](const TOPascal_RoutineOrMethod& o) {
        return GetRoutineKindText(static_cast<std::uint8_t>(o.Kind));
    });
    text("Parameters", [](const TOPascal_RoutineOrMethod& o) {
        return o.Parameters.empty() ? std::string() : "(" + o.Parameters + ")";
    });
    text("ResultType", [](const TOPascal_RoutineOrMethod& o) { return o.ResultType; });
    object.RegisterTextQuery("Implementation", [&object, implementation] { object.Output(implementation()); });
    text("Index", [](const TOPascal_RoutineOrMethod& o) { return std::to_string(OverloadPosition(o)); });
    object.RegisterBooleanQuery("IsFunction", [current] {
        const TOPascal_RoutineOrMethod* overload = current();
        return overload && (overload->Kind == TOPascal_RoutineKind::Function ||
                            overload->Kind == TOPascal_RoutineKind::ClassFunction);
    });
    // Builds the whole implementation text just to test it, so a template that also asks for
    // "Implementation" runs the callback twice.
    object.RegisterBooleanQuery("HasImplementation", [implementation] { return !implementation().empty(); });
}

}  // namespace vessaro
