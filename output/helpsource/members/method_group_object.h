#pragma once
// "MethodGroup": all overloads of one method name of a class or interface,
// enumerated through "Method" with "AncestorMethod" beside each.

#include <string>

#include "output/helpsource/objects/routine_or_method_group_object.h"

namespace vessaro {

class TOPascal_MethodGroup;

class TQ4R_TemplatoObject_MethodGroup : public TQ4R_TemplatoObject_RoutineOrMethodGroup {
public:
    TQ4R_TemplatoObject_MethodGroup();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_MethodGroup"; }

    void SetGroup(TOPascal_MethodGroup* group);
    TOPascal_MethodGroup* GetGroup() const { return group_; }

    TOPascal_RoutineOrMethodGroup* GetGroupObject() const override;
    std::string GetUnitName() const override;
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    // "m_" and the owner's name; without an owner a bug entry and "m_".
    std::string ExampleTopicPrefix() const override;

private:
    void EnumMethods(TqsCompiledTemplate& itemTemplate);

    TOPascal_MethodGroup* group_ = nullptr;
};

}  // namespace vessaro
