// The element inspector's logic and its provider service.

#include "editors/xml/element_inspector.h"
#include "editors/xml/element_help.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/trace.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"

namespace vessaro {

namespace {

// Holds the attributes of one element as rows, keeps the focused row's description beside them and
// writes edits straight into the element. InspectElement fills the rows and must come before
// EditRow; Accept, Cancel and Leave only tell the listener, which decides what follows. The window
// is optional and hears of changes through the view. A provider service hands out inspectors, made
// by an installed factory or, without one, with no window.
constexpr const char* kUnit = "F_ElementInspector";

// The factory lives inside the function, so it is constructed on first use, whatever the order of
// static initialisation.
ElementInspectorFactory& Factory() {
    static ElementInspectorFactory factory;
    return factory;
}

}  // namespace

void TqsElementInspector::SetStayOnTop(bool stayOnTop) {
    stayOnTop_ = stayOnTop;
    if (view_) view_->SetStayOnTop(stayOnTop);
}

void TqsElementInspector::SendToBack() {
    if (view_) view_->SendToBack();
}

void TqsElementInspector::InspectElement(TSGML_element* element,
                                         IntfPtr<IqsXMLElementInspectorEventHandler> listener, bool show) {
    QS_ASSERT(element && listener, kUnit);
    element_ = element;
    listener_ = std::move(listener);
    modified_ = false;
    FillRows();
    if (show && view_) view_->ShowAndFocus();
}

// Drops the element and the listener, so a later Accept, Cancel or Leave reports nothing. User
// data, the stay-on-top state and the view are kept.
void TqsElementInspector::Clear() {
    documentation_.clear();
    element_ = nullptr;
    listener_.reset();
    modified_ = false;
    rows_.clear();
    focused_ = -1;
    enabled_ = false;
    Refresh();
}

void TqsElementInspector::FillRows() {
    rows_.clear();
    focused_ = -1;
    // An element of no type keeps the control's enabled state.
    if (const TSGML_DTD_Element* type = element_->GetDTDElement()) {
        for (int i = 0; i < type->GetAttributeDefCount(); ++i) {
            const TSGML_DTD_ElementAttribute* definition = type->GetAttributeDef(i);
            ElementInspectorRow row;
            row.caption = definition->Name;
            row.value = element_->GetAttributeValueNoDefaultQuiet(definition->Name);
            // Pick items are taken only for an attribute that is not free text; an empty value
            // list also leaves a text row.
            if (!definition->IsFreeText && definition->Values)
                for (int v = 0; v < definition->Values->Count(); ++v) row.pickItems.push_back(definition->Values->Strings(v));
            rows_.push_back(std::move(row));
        }
        enabled_ = !rows_.empty();
    }
    if (!rows_.empty()) focused_ = 0;
    UpdateDocumentation();
    Refresh();
}

void TqsElementInspector::FocusRow(int row) {
    // With three rows, 2 is kept while 3 and -2 both become -1, which means no focus and leaves
    // the documentation empty.
    focused_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
    UpdateDocumentation();
    Refresh();
}

void TqsElementInspector::UpdateDocumentation() {
    documentation_.clear();
    if (focused_ < 0 || !element_) return;
    const TSGML_DTD_Element* type = element_->GetDTDElement();
    if (!type) return;
    // The caption is the attribute name FillRows copied from the definition, so it leads back to
    // that definition.
    if (const TSGML_DTD_ElementAttribute* definition =
            type->FindAttributeDef(rows_[static_cast<std::size_t>(focused_)].caption))
        documentation_ = definition->Summary;
}

// Needs an inspected element and an existing row. The row and the element get the value together,
// and the view is not told to refresh.
void TqsElementInspector::EditRow(int row, const std::string& value) {
    QS_ASSERT(element_, kUnit);
    QS_ASSERT(row >= 0 && row < static_cast<int>(rows_.size()), kUnit);
    ElementInspectorRow& edited = rows_[static_cast<std::size_t>(row)];
    edited.value = value;
    modified_ = true;
    element_->SetAttributeValue(edited.caption, value);
    TracepaneClient().WriteLine("OnEdited: " + edited.caption + "=" + value);
}

void TqsElementInspector::Accept() { Report(kInspectorAccept); }

void TqsElementInspector::Cancel() {
    // Cleared first, so the listener already sees GetModified as false. Values that EditRow wrote
    // stay in the element; this method does not restore them.
    modified_ = false;
    Report(kInspectorCancel);
}

void TqsElementInspector::Leave() { Report(kInspectorLeft); }

void TqsElementInspector::Report(int kind) {
    // Once the listener has called Clear, both are null, so a Leave that follows an Accept is not
    // reported again.
    if (!listener_ || !element_) return;
    // The listener clears the inspector; keep both while it works.
    const IntfPtr<IqsXMLElementInspectorEventHandler> listener = listener_;
    const IntfPtr<IqsXMLElementInspector> self(this);
    listener->HandleElementInspectorEvent(this, kind, element_);
}

bool TqsElementInspector::ShowContextHelp() {
    if (!element_) return false;
    ShowElementHelp(element_->GetDTDElement(), element_->GetName());
    return true;
}

void TqsElementInspector::Refresh() {
    if (view_) view_->Refresh();
}

// --- Provider ---

namespace {

class TqsXMLElementInspectorProvider : public TqsServiceBase, public virtual IqsElementInspectorProvider {
public:
    TqsXMLElementInspectorProvider() {
        // The service is registered and looked up under kElementInspectorProviderServiceGUID, not
        // under this id.
        SetInfo(TGUID::Parse("{AF008157-3860-11D3-9624-0080ADC83DCD}"), "ElementInspector Provider", "",
                "Gives access to a factory creating Element Inspectors as well as access to a singleton Element "
                "Inspector",
                "Orvikdata AS");
    }
    IntfPtr<IqsXMLElementInspector> CreateElementInspector(void* parent) override {
        // The parent matters only to an installed factory; the plain inspector made otherwise
        // starts without a view.
        if (Factory()) return Factory()(parent);
        return MakeInterface<TqsElementInspector>();
    }
};

}  // namespace

void SetElementInspectorFactory(ElementInspectorFactory factory) { Factory() = std::move(factory); }

void QueueElementInspectorProvider() {
    AutoRegService().RegisterService(kElementInspectorProviderServiceGUID,
                                     IntfPtr<IInterface>(static_cast<IqsService*>(new TqsXMLElementInspectorProvider)));
}

// Null comes back without an application, without a registered service, or when the service does
// not offer the provider interface.
IntfPtr<IqsElementInspectorProvider> GetElementInspectorProvider() {
    if (!TheApp()) return nullptr;
    const IntfPtr<IInterface> service = TheApp()->GetServices()->GetService(kElementInspectorProviderServiceGUID);
    return service ? Supports<IqsElementInspectorProvider>(service.get()) : nullptr;
}

}  // namespace vessaro
