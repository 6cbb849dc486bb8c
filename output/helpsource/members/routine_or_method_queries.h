#pragma once
// The queries a routine and a method answer alike: its kind, parameters,
// result, body and position among its overloads.

#include <functional>
#include <string>

namespace vessaro {

class TOPascal_RoutineOrMethod;
class TqsTemplatoLanguage_Object;

// "Type", "Parameters", "ResultType", "Implementation", "Index",
// "IsFunction" and "HasImplementation" of the overload the first function
// gives (nothing, or false, without one).
void RegisterRoutineOrMethodQueries(TqsTemplatoLanguage_Object& object,
                                    std::function<const TOPascal_RoutineOrMethod*()> current,
                                    std::function<std::string()> implementation);

// The overload's position in its group, from 0; 0 without a group.
int OverloadPosition(const TOPascal_RoutineOrMethod& overload);

}  // namespace vessaro
