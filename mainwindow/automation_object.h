#pragma once
// The main program's automation object: what the browser calls to learn the
// editing context and to have "see" tags inserted. In this version the three
// methods change nothing and answer False. Calls arrive by dispatch id
// through the dispatcher interface the bus server uses.

#include <string>
#include <vector>

#include "framework/automation/automation_contract.h"

namespace vessaro {

class TVessaro_OA_Application : public IAutomationDispatcher {
public:
    // Answers False; nothing is inserted.
    virtual bool InsertSeeTag(const std::string& unitName, const std::string& className, const std::string& fieldName,
                              const std::string& propertyName, const std::string& methodName,
                              const std::string& eventName);
    // Answers False; nothing is inserted.
    virtual bool InsertSeeRoutineTag(const std::string& unitName, const std::string& routineName);
    // Empties both strings and answers False.
    virtual bool GetEditContext(std::string& unitName, std::string& className);

    int GetIDOfName(const std::string& name) override;
    AutomationOutcome Invoke(int dispId, const std::vector<std::string>& arguments) override;
};

}  // namespace vessaro
