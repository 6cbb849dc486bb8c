#pragma once
// The two developer mini tools of the object models as action handlers: the
// model API generator (the unit goes to the clipboard) and the model test.

#include <functional>
#include <string>

#include "framework/actions/actions.h"

namespace vessaro {

class IL1InternalTracepane;
class IQ4XStandardComponentFactory;

class TGenerateModelAPIDelphiUnitActionHandler final : public TInterfacedObject, public virtual IQ4XActionHandler {
public:
    static constexpr const char* kNoNamespaceMessage =
        "No namespace provided. Please enter namespace, or try to get the focus away from the inspector (current "
        "weakness in minitools)";
    static constexpr const char* kDoneMessage = "The unit is now on the clipboard";

    // The date in the unit's heading comes from dateText (today's by default).
    explicit TGenerateModelAPIDelphiUnitActionHandler(std::function<std::string()> dateText = {});
    // The namespace is the mini tool's entry text; the unit goes to the
    // clipboard of the user-interface host.
    void Execute(IQ4XActionArgs* args) override;

private:
    std::function<std::string()> dateText_;
};

class TObjectModelTest1 final : public TInterfacedObject, public virtual IQ4XActionHandler {
public:
    // Traces to the given channel (not owned), the program's by default.
    explicit TObjectModelTest1(IL1InternalTracepane* tracepane = nullptr) : tracepane_(tracepane) {}
    void Execute(IQ4XActionArgs* args) override;

private:
    IL1InternalTracepane* tracepane_;
};

// Registers both handlers in the category "Actions" as
// "GenerateModelAPIDelphiUnit" and "SimpleModelTest1".
void RegisterModelMiniTools(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
