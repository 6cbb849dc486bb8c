// The generic node editor.

#include "mainwindow/qt/generic_node_editor.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "foundation/base/errors.h"
#include "framework/application/manual_pages.h"
#include "framework/properties/property_system.h"

namespace vessaro {

namespace {
const char* const kUnit = "F_Q4XGenericNodeEditor";
}  // namespace

TfrmInfoNodeEditor_Generic::TfrmInfoNodeEditor_Generic() : propertySystem_(ThePropertySystem()) {
    setObjectName(QStringLiteral("frmInfoNodeEditor_Generic"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    inspector_ = new TqsPropertyInspector(this, propertySystem_);
    inspector_->setObjectName(QStringLiteral("dxInspector1"));
    layout->addWidget(inspector_);
    inspector_->Inspector().SetOnModified([this](void*) { PropertiesModified(); });
    // The focused property's documentation goes to the explorer's viewer.
    inspector_->Inspector().SetDocumentationViewer(nullptr);
    inspector_->Documentation()->hide();
}

void TfrmInfoNodeEditor_Generic::LoadFromCurrentNode() {
    const IntfPtr<IqsWriteableInfoNode> node = GetCurrentNode();
    QS_ASSERT(node && propertySystem_ && propertySystem_->GetPropertiesForInfoNodeProvider(), kUnit);
    changed_ = nullptr;
    const IntfPtr<IQ4XTypedProperties> properties =
        propertySystem_->GetPropertiesForInfoNodeProvider()->GetPropertiesForInfoNode(node.get());
    QS_ASSERT(properties, kUnit);
    changed_ = properties->GetOnChanged();
    // A property's help leads on to the manual page of its tree: the project
    // tree's nodes have the project (or a part of it) as their context.
    inspector_->Inspector().SetManualPage(node->GetContext() ? kManualProjectsPage : kManualSettingsPage);
    inspector_->ShowProperties(properties);
}

void TfrmInfoNodeEditor_Generic::PropertiesModified() {
    NotifyModified();
    if (changed_) changed_(nullptr);
}

void TfrmInfoNodeEditor_Generic::SaveToCurrentNode() { inspector_->Inspector().CloseEditor(); }

bool TfrmInfoNodeEditor_Generic::ShowContextHelp() { return inspector_ && inspector_->Inspector().ShowContextHelp(); }

}  // namespace vessaro
