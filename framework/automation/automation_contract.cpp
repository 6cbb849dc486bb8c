// The automation object's method table and its look-ups.

#include "framework/automation/automation_contract.h"

#include "foundation/base/ansi_text.h"

namespace vessaro {

// The table is built on the first call and is const from then on, so the pointers that both
// look-ups return stay good until static objects are destroyed. In each row the call signature has
// one s per parameter, and the reply signature is b plus one s per in-out argument.
const std::vector<AutomationMethod>& AutomationMethods() {
    static const std::vector<AutomationMethod> methods = {
        {"InsertSeeTag", kDispInsertSeeTag,
         {"i_strUnitName", "i_strClassName", "i_strFieldName", "i_strPropertyName", "i_strMethodName",
          "i_strEventName"},
         0, "ssssss", "b"},
        {"InsertSeeRoutineTag", kDispInsertSeeRoutineTag, {"i_strUnitName", "i_strRoutineName"}, 0, "ss", "b"},
        {"GetEditContext", kDispGetEditContext, {"o_strUnitName", "o_strClassName"}, 2, "ss", "bss"},
    };
    return methods;
}

const AutomationMethod* FindAutomationMethod(const std::string& name) {
    for (const AutomationMethod& method : AutomationMethods())
        if (SameText(method.name, name)) return &method;
    return nullptr;
}

const AutomationMethod* AutomationMethodOfId(int dispId) {
    for (const AutomationMethod& method : AutomationMethods())
        if (method.dispId == dispId) return &method;
    return nullptr;
}

std::string AutomationIntrospection() {
    std::string text = std::string("<interface name=\"") + kAutomationInterface + "\">\n";
    for (const AutomationMethod& method : AutomationMethods()) {
        text += std::string("  <method name=\"") + method.name + "\">\n";
        for (const char* parameter : method.parameters)
            text += std::string("    <arg name=\"") + parameter + "\" type=\"s\" direction=\"in\"/>\n";
        text += "    <arg name=\"Result\" type=\"b\" direction=\"out\"/>\n";
        // In-out arguments come last in the parameter list, and inOutCount must not exceed its
        // length or the unsigned subtraction wraps. GetEditContext gives 2 - 2 = 0, so both names
        // appear again after Result, matching bss; InsertSeeTag gives 6 - 0 = 6 and adds nothing.
        const size_t first = method.parameters.size() - static_cast<size_t>(method.inOutCount);
        for (size_t i = first; i < method.parameters.size(); ++i)
            text += std::string("    <arg name=\"") + method.parameters[i] + "\" type=\"s\" direction=\"out\"/>\n";
        text += "  </method>\n";
    }
    return text + "</interface>\n";
}

}  // namespace vessaro
