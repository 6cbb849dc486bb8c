// "BaseObject" forwards each query of a documented declaration to its
// current object.

#include "output/helpsource/base_wrapper.h"

#include <set>

#include "foundation/logging/logger.h"
#include "output/helpsource/documented_object_base.h"
#include "output/templato/template_parts.h"

namespace vessaro {

namespace {

// The queries that log a developer warning when there is no current object,
// with the name the warning gives.
std::string WarningNameWithoutCurrent(const std::string& query) {
    // Built once, on the first call. The match is exact, so a query renamed in the table of names
    // has to be renamed here too.
    static const std::set<std::string> warned = {
        "HasSummary", "HasDescription", "HasSeeAlso", "HasBugs", "HasTodos", "HasCategories",
        "HasAdditionalInfo", "HasDocumentedExceptions", "HasExamples", "HasMoreThanOneExample", "HasAuthors",
        "HasMultipleAuthors", "IsDeprecated", "HasDocumentedParameters", "HasDocumentedResult"};
    if (query == "ExampleTopicID") return "ExecuteExampleTopicID";
    if (query == "DocumentedResult") return "ExecuteDocumentedResult";
    // An empty result means that the query stays silent: HasSummary returns its own name, an
    // unlisted query returns nothing to log.
    return warned.count(query) ? query : std::string();
}

void WarnWithoutCurrent(const std::string& warningName) {
    if (!warningName.empty()) Logger().LogDevWarning("No base object in templato base wrapper (" + warningName + ")");
}

}  // namespace

// Registers one forwarding member for each entry of the shared query table. The index i is the
// position in that whole table, not within one kind, and the current object is asked by the same
// index. The lambdas copy i and the warning because both end with the loop pass, but read current_
// through this at call time, so SetCurrent takes effect without registering again.
TQ4R_TemplatoObject_BaseWrapper::TQ4R_TemplatoObject_BaseWrapper() {
    using K = TQ4R_TemplatoObject_Base::TQueryKind;
    for (int i = 0; i < TQ4R_TemplatoObject_Base::kQueryCount; ++i) {
        const std::string name = TQ4R_TemplatoObject_Base::kQueryNames[i].name;
        const std::string warning = WarningNameWithoutCurrent(name);
        switch (TQ4R_TemplatoObject_Base::kQueryNames[i].kind) {
            case K::Text:
                RegisterTextQuery(name, [this, i, warning] {
                    if (!current_) return WarnWithoutCurrent(warning);
                    current_->TextQueryAt(i)->Execute();
                });
                break;
            case K::Boolean:
                RegisterBooleanQuery(name, [this, i, warning] {
                    if (!current_) {
                        WarnWithoutCurrent(warning);
                        return false;
                    }
                    return current_->BooleanQueryAt(i)->Evaluate();
                });
                break;
            case K::Enumerator:
                RegisterEnumerator(name, [this, i](TqsCompiledTemplate& itemTemplate) {
                    // Enumerators have no warning; without a current object the item template is
                    // just not run.
                    if (current_) current_->EnumeratorAt(i)->Method()(itemTemplate);
                });
                break;
        }
    }
    // Comes after all registrations. The captured indexes address the current object's queries, so
    // sorting this object's members does not disturb them.
    SortMembers();
}

bool TQ4R_TemplatoObject_BaseWrapper::GetIsEven() const { return current_ && current_->GetIsEven(); }

}  // namespace vessaro
