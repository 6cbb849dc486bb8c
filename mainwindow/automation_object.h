#pragma once
// The main program's automation object: what the browser calls to learn the
// editing context and to have "see" tags inserted into the XML editor the
// user works in. Calls arrive by dispatch id through the dispatcher
// interface the bus server uses.

#include <functional>
#include <string>
#include <vector>

#include "framework/automation/automation_contract.h"

namespace vessaro {

class TqsQ4RXMLEditor;

class TVessaro_OA_Application : public IAutomationDispatcher {
public:
    // editor gives the XML editor the calls act on (nil: none); by default
    // the active document view when it is an XML editor.
    TVessaro_OA_Application();
    explicit TVessaro_OA_Application(std::function<TqsQ4RXMLEditor*()> editor);
    virtual ~TVessaro_OA_Application() = default;

    // Writes <See .../> naming the non-empty arguments at the editor's caret
    // and answers True; without an XML editor, False. The See element has no
    // attribute for a field: a field name is a failed call.
    virtual bool InsertSeeTag(const std::string& unitName, const std::string& className, const std::string& fieldName,
                              const std::string& propertyName, const std::string& methodName,
                              const std::string& eventName);
    // The same with <See Unit="..." Routine="..."/>.
    virtual bool InsertSeeRoutineTag(const std::string& unitName, const std::string& routineName);
    // The unit of the editor's document and the class open at its caret,
    // answering True; without an XML editor both empty and False.
    virtual bool GetEditContext(std::string& unitName, std::string& className);

    int GetIDOfName(const std::string& name) override;
    AutomationOutcome Invoke(int dispId, const std::vector<std::string>& arguments) override;

private:
    std::function<TqsQ4RXMLEditor*()> editor_;
};

}  // namespace vessaro
