// The automation object and its dispatch.

#include "mainwindow/automation_object.h"

#include <exception>
#include <utility>

#include "editors/xml/see_tag_insertion.h"
#include "foundation/base/errors.h"

namespace vessaro {

// Offers a few editor operations both as direct methods and through numbered calls. A caller turns
// a name into a number with GetIDOfName and passes it to Invoke with string arguments, and Invoke
// checks them and calls the matching method. The methods ask editor_ for the editor on every call
// and return false when there is none. Exceptions reach direct callers, while Invoke turns
// standard ones into an error text.
TVessaro_OA_Application::TVessaro_OA_Application() : TVessaro_OA_Application(ActiveXMLEditor) {}

TVessaro_OA_Application::TVessaro_OA_Application(std::function<TqsQ4RXMLEditor*()> editor)
    : editor_(std::move(editor)) {}

bool TVessaro_OA_Application::InsertSeeTag(const std::string& unitName, const std::string& className,
                                           const std::string& fieldName, const std::string& propertyName,
                                           const std::string& methodName, const std::string& eventName) {
    // Refused before the editor is asked for, so a field name raises even when no editor is open.
    if (!fieldName.empty()) throw Exception("A See element cannot name the field " + fieldName + ".");
    TqsQ4RXMLEditor* editor = editor_ ? editor_() : nullptr;
    if (!editor) return false;
    // The empty third string is the routine's place, which InsertSeeRoutineTag fills; the order of
    // the six strings matters.
    InsertAtCaret(*editor, SeeElementText({unitName, className, "", propertyName, methodName, eventName}));
    return true;
}

bool TVessaro_OA_Application::InsertSeeRoutineTag(const std::string& unitName, const std::string& routineName) {
    TqsQ4RXMLEditor* editor = editor_ ? editor_() : nullptr;
    if (!editor) return false;
    InsertAtCaret(*editor, SeeElementText({unitName, "", routineName, "", "", ""}));
    return true;
}

bool TVessaro_OA_Application::GetEditContext(std::string& unitName, std::string& className) {
    // Cleared first, so that a false result leaves empty strings and not the caller's old values.
    unitName.clear();
    className.clear();
    TqsQ4RXMLEditor* editor = editor_ ? editor_() : nullptr;
    if (!editor) return false;
    const XMLEditContext context = EditContextOf(*editor);
    unitName = context.unitName;
    className = context.className;
    return true;
}

int TVessaro_OA_Application::GetIDOfName(const std::string& name) {
    const AutomationMethod* method = FindAutomationMethod(name);
    // 0 stands for an unknown name.
    return method ? method->dispId : 0;
}

AutomationOutcome TVessaro_OA_Application::Invoke(int dispId, const std::vector<std::string>& arguments) {
    AutomationOutcome outcome;
    const AutomationMethod* method = AutomationMethodOfId(dispId);
    if (!method) {
        outcome.error = "Unknown dispatch id " + std::to_string(dispId);
        return outcome;
    }
    // The indexing below relies on this check: a method listed with 6 parameters but given 5
    // strings ends here with "takes 6 arguments, not 5".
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
            // Any other number found in the table lands here, so a new method needs its own case.
            // The arguments are constant, so copies take the output, returned with the unit name
            // first.
            default: {
                std::string unitName = a[0];
                std::string className = a[1];
                outcome.result = GetEditContext(unitName, className);
                outcome.outStrings = {unitName, className};
            }
        }
        // Says that the call ran, not that it did its work: without an editor this is true while
        // result is false.
        outcome.succeeded = true;
    } catch (const std::exception& e) {
        // Starts from a fresh outcome, so nothing half filled goes out beside the error text.
        outcome = AutomationOutcome{};
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace vessaro
