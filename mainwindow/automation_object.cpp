// The automation object and its dispatch.

#include "mainwindow/automation_object.h"

#include <exception>


namespace vessaro {

bool TVessaro_OA_Application::InsertSeeTag(const std::string&, const std::string&, const std::string&,
                                           const std::string&, const std::string&, const std::string&) {
    return false;
}

bool TVessaro_OA_Application::InsertSeeRoutineTag(const std::string&, const std::string&) { return false; }

bool TVessaro_OA_Application::GetEditContext(std::string& unitName, std::string& className) {
    unitName.clear();
    className.clear();
    return false;
}

int TVessaro_OA_Application::GetIDOfName(const std::string& name) {
    const AutomationMethod* method = FindAutomationMethod(name);
    return method ? method->dispId : 0;
}

AutomationOutcome TVessaro_OA_Application::Invoke(int dispId, const std::vector<std::string>& arguments) {
    AutomationOutcome outcome;
    const AutomationMethod* method = AutomationMethodOfId(dispId);
    if (!method) {
        outcome.error = "Unknown dispatch id " + std::to_string(dispId);
        return outcome;
    }
    if (arguments.size() != method->parameters.size()) {
        outcome.error = std::string(method->name) + " takes " + std::to_string(method->parameters.size()) +
                        " arguments, not " + std::to_string(arguments.size());
        return outcome;
    }
    try {
        const std::vector<std::string>& a = arguments;
        switch (dispId) {
            case kDispInsertSeeTag: outcome.result = InsertSeeTag(a[0], a[1], a[2], a[3], a[4], a[5]); break;
            case kDispInsertSeeRoutineTag: outcome.result = InsertSeeRoutineTag(a[0], a[1]); break;
            default: {
                std::string unitName = a[0];
                std::string className = a[1];
                outcome.result = GetEditContext(unitName, className);
                outcome.outStrings = {unitName, className};
            }
        }
        outcome.succeeded = true;
    } catch (const std::exception& e) {
        outcome = AutomationOutcome{};
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace vessaro
