#pragma once
// The short documentation that property definitions and project-explorer node
// classes carry for the user, and the slot of the program's documentation
// viewer.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

// Summary and description are markup fragments.
class IQ4XGUIItemDocumentation : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E6AF3021-A043-11D4-98B1-0080ADC83DCD}");
    virtual std::string GetSummary() = 0;
    virtual std::string GetDescription() = 0;
    virtual void SetSummary(const std::string& text) = 0;
    virtual void SetDescription(const std::string& text) = 0;
    virtual std::string GetExtraText() = 0;
    virtual int GetExtraNumber() = 0;
    virtual void SetExtraText(const std::string& text) = 0;
    virtual void SetExtraNumber(int number) = 0;
};

// Implemented by the main window's configuration editor.
class IQ4XGUIItemDocumentationViewer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D04E9970-A6D3-11D4-98C0-0080ADC83DCD}");
    // Shows the documentation; nil clears the view.
    virtual void ShowDocumentation(IQ4XGUIItemDocumentation* documentation) = 0;
    virtual void ClearDocumentation() = 0;
};

class TqsGUIItemDocumentation final : public TInterfacedObject, public virtual IQ4XGUIItemDocumentation {
public:
    std::string GetSummary() override { return summary_; }
    std::string GetDescription() override { return description_; }
    void SetSummary(const std::string& text) override { summary_ = text; }
    void SetDescription(const std::string& text) override { description_ = text; }
    std::string GetExtraText() override { return extraText_; }
    int GetExtraNumber() override { return extraNumber_; }
    void SetExtraText(const std::string& text) override { extraText_ = text; }
    void SetExtraNumber(int number) override { extraNumber_ = number; }

private:
    std::string summary_;
    std::string description_;
    std::string extraText_;
    int extraNumber_ = 0;
};

// Empty until the main window sets its viewer.
IntfPtr<IQ4XGUIItemDocumentationViewer>& TheGUIItemDocumentationViewer();

}  // namespace vessaro
