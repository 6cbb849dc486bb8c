#pragma once
// The generic node editor: the node's typed properties (as the property
// system's provider gives them) on the property inspector; an edit tells
// the controller and the set's own change event; saving commits the open
// cell; F1 shows the focused property's help.

#include "framework/components/component_interfaces.h"
#include "framework/qt/property_inspector.h"
#include "mainwindow/qt/node_editor_form.h"

namespace vessaro {

class TfrmInfoNodeEditor_Generic final : public TfrmQ4XInfoNodeEditorBase, public virtual IQ4XContextHelpProvider {
public:
    TfrmInfoNodeEditor_Generic();

    void LoadFromCurrentNode() override;
    void SaveToCurrentNode() override;
    bool ShowContextHelp() override;

    TqsPropertyInspector& Inspector() { return *inspector_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_Generic"; }

private:
    void PropertiesModified();

    IntfPtr<IQ4XPropertySystem> propertySystem_;
    TqsPropertyInspector* inspector_;
    TQ4XPropertiesChangedEvent changed_;
};

}  // namespace vessaro
