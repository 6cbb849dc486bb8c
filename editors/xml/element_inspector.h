#pragma once
// The element inspector: the attributes of one element as an editable
// property list (a pick list for an enumerated attribute, else free text)
// beside the schema's description of the focused attribute. Edits go into
// the element at once; Return, Escape and leaving the inspector are
// reported to its listener, which writes the tag back. TqsElementInspector
// is the logic without a window; the Qt form (editors/qt) shows it.

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/component_base.h"

namespace vessaro {

class TSGML_element;
class IqsXMLElementInspector;

// Kinds of inspector events.
enum ElementInspectorEvent : int { kInspectorAccept = 0, kInspectorCancel = 1, kInspectorLeft = 2 };

class IqsXMLElementInspectorEventHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FD5897F4-D6DC-11D2-9588-0080ADC83DCD}");
    virtual void HandleElementInspectorEvent(IqsXMLElementInspector* inspector, int kind, TSGML_element* element) = 0;
};

class IqsXMLElementInspector : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{76A50895-D5A0-11D2-9586-0080ADC83DCD}");
    virtual bool GetStayOnTop() = 0;
    virtual void SetStayOnTop(bool stayOnTop) = 0;
    virtual void SendToBack() = 0;
    // Both must be given; show brings the inspector up and focuses it.
    virtual void InspectElement(TSGML_element* element, IntfPtr<IqsXMLElementInspectorEventHandler> listener,
                                bool show) = 0;
    virtual void Clear() = 0;
    // Whether a value was edited since the last InspectElement.
    virtual bool GetModified() = 0;
    virtual IntfPtr<IInterface> GetUserData() = 0;
    virtual void SetUserData(IntfPtr<IInterface> data) = 0;
};

// One attribute row.
struct ElementInspectorRow {
    std::string caption;
    std::string value;
    // The enumerated values; empty for a text row.
    std::vector<std::string> pickItems;
    bool IsPickList() const { return !pickItems.empty(); }
};

// What the window does when the logic changes.
class ElementInspectorView {
public:
    virtual ~ElementInspectorView() = default;
    // Rows, enabled state, focused row or documentation changed.
    virtual void Refresh() = 0;
    // Bring the form up and focus the property list (unless stay-on-top).
    virtual void ShowAndFocus() = 0;
    virtual void SetStayOnTop(bool) {}
    virtual void SendToBack() {}
};

class TqsElementInspector : public TInterfacedObject, public virtual IqsXMLElementInspector {
public:
    bool GetStayOnTop() override { return stayOnTop_; }
    void SetStayOnTop(bool stayOnTop) override;
    void SendToBack() override;
    void InspectElement(TSGML_element* element, IntfPtr<IqsXMLElementInspectorEventHandler> listener,
                        bool show) override;
    void Clear() override;
    bool GetModified() override { return modified_; }
    IntfPtr<IInterface> GetUserData() override { return userData_; }
    void SetUserData(IntfPtr<IInterface> data) override { userData_ = std::move(data); }

    // --- What the window shows and reports ---
    const std::vector<ElementInspectorRow>& Rows() const { return rows_; }
    bool Enabled() const { return enabled_; }
    int FocusedRow() const { return focused_; }
    const std::string& Documentation() const { return documentation_; }
    TSGML_element* Element() const { return element_; }
    void FocusRow(int row);
    // A row's edited value goes into the element's attribute at once.
    void EditRow(int row, const std::string& value);
    // Return (after the window posted its pending edit), Escape, and leaving
    // the form; each reports to the listener, when there is one.
    void Accept();
    void Cancel();
    void Leave();
    // The element's help topic (keyword link to its name); false when no
    // element is inspected.
    bool ShowContextHelp();

    void SetView(ElementInspectorView* view) { view_ = view; }

private:
    void FillRows();
    void UpdateDocumentation();
    void Report(int kind);
    void Refresh();

    TSGML_element* element_ = nullptr;
    IntfPtr<IqsXMLElementInspectorEventHandler> listener_;
    bool modified_ = false;
    bool stayOnTop_ = false;
    bool enabled_ = false;
    std::vector<ElementInspectorRow> rows_;
    int focused_ = -1;
    std::string documentation_;
    IntfPtr<IInterface> userData_;
    ElementInspectorView* view_ = nullptr;
};

inline constexpr TGUID kElementInspectorProviderServiceGUID = TGUID::Parse("{AF008155-3860-11D3-9624-0080ADC83DCD}");

// Makes inspectors; the window layer installs the factory of its forms
// (docked into a parent when one is given, else floating). Without one,
// inspectors have no window.
class IqsElementInspectorProvider : public virtual IqsService {
public:
    static constexpr TGUID IID = TGUID::Parse("{AF008156-3860-11D3-9624-0080ADC83DCD}");
    virtual IntfPtr<IqsXMLElementInspector> CreateElementInspector(void* parent) = 0;
};

using ElementInspectorFactory = std::function<IntfPtr<IqsXMLElementInspector>(void* parent)>;
void SetElementInspectorFactory(ElementInspectorFactory factory);

// Queues the provider service.
void QueueElementInspectorProvider();
// The registered provider; nil when there is none.
IntfPtr<IqsElementInspectorProvider> GetElementInspectorProvider();

}  // namespace vessaro
