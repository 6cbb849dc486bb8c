#pragma once
// The main program's automation object as both programs see it: the names
// under which it is offered on the session bus, its three methods with their
// dispatch ids and bus signatures, and the dispatcher that answers calls by
// id. The server (the main program) and the client (the browser) share this;
// neither needs the other's code.

#include <string>
#include <vector>

namespace vessaro {

// The programmatic identifier, which is also the well-known name on the
// session bus.
inline constexpr const char* kAutomationProgID = "Vessaro.Vessaro_OA_Application";
inline constexpr const char* kAutomationBusName = "Vessaro.Vessaro_OA_Application";
inline constexpr const char* kAutomationObjectPath = "/Vessaro_OA_Application";
inline constexpr const char* kAutomationInterface = "Vessaro.IApplication";

// The dispatch ids.
inline constexpr int kDispInsertSeeTag = 1;
inline constexpr int kDispInsertSeeRoutineTag = 2;
inline constexpr int kDispGetEditContext = 3;

// One method: its name as the bus spells it, its dispatch id, the string
// arguments it takes (in order) and how many of those come back changed
// (in-out arguments, returned after the boolean result).
struct AutomationMethod {
    const char* name;
    int dispId;
    std::vector<const char*> parameters;
    int inOutCount;
    // The bus signatures of the call and of the reply.
    const char* inSignature;
    const char* outSignature;
};

// The three methods in dispatch-id order.
const std::vector<AutomationMethod>& AutomationMethods();
// The method of that name in any letter case; nullptr when there is none.
const AutomationMethod* FindAutomationMethod(const std::string& name);
// The method of that dispatch id; nullptr when there is none.
const AutomationMethod* AutomationMethodOfId(int dispId);

// How one call came out. A failed call carries the reason; the result and
// the in-out strings mean nothing then.
struct AutomationOutcome {
    bool succeeded = false;
    bool result = false;
    // The in-out arguments' values after the call, in order.
    std::vector<std::string> outStrings;
    std::string error;
};

// What answers the automation object's calls.
class IAutomationDispatcher {
public:
    virtual ~IAutomationDispatcher() = default;
    // The dispatch id of a method name in any letter case; 0 when unknown.
    virtual int GetIDOfName(const std::string& name) = 0;
    // Runs the method with that id. Never raises: an unknown id, a wrong
    // number of arguments or an exception inside the method is a failed call.
    virtual AutomationOutcome Invoke(int dispId, const std::vector<std::string>& arguments) = 0;
};

// The bus introspection text of the object: its interface and methods.
std::string AutomationIntrospection();

}  // namespace vessaro
