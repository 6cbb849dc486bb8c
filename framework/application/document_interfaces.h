#pragma once
// Documents, views, view containers and the document/view manager.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/component_base.h"

namespace vessaro {

class IqsAddIn;

// How a modified document is closed.
enum SaveOption : int { soSave = 0, soDontSave = 1, soAsk = 2 };

class IqsDocument : public virtual IqsQ4XObject {
public:
    static constexpr TGUID IID = TGUID::Parse("{3024AE42-B86A-11D2-955E-0080ADC83DCD}");
    virtual std::string GetFileName() = 0;
    // Also derives the name, directory and extension.
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDirectory() = 0;
    virtual std::uint16_t Reserved10() = 0;
    // Without the dot, in lower case.
    virtual std::string GetExtension() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool GetModified() = 0;
    virtual std::string GetDocType() = 0;
    virtual void SetDocType(const std::string& docType) = 0;
    virtual int GetImageIndex() = 0;
    virtual void SetImageIndex(int index) = 0;
    virtual void Activate() = 0;
    virtual void Close(int saveOption) = 0;
    virtual void SaveAs(const std::string& fileName) = 0;
    virtual void Save() = 0;
    virtual IntfPtr<IqsDocumentView> GetMasterView() = 0;
    virtual void SetMasterView(IntfPtr<IqsDocumentView> view) = 0;
    virtual void AfterClose() = 0;
};

// Optional filter of look-ups; nil accepts every candidate.
class IqsAcceptFilter : public virtual IInterface {
public:
    virtual bool Accepts(IInterface* candidate) = 0;
};

// Has no identifier of its own: it can be handed out, never asked for.
class IqsDocuments : public virtual IqsQ4XCollection {
public:
    virtual IntfPtr<IqsDocument> GetItem(int index) = 0;
    // Opens the file in the best-scoring installed editor; nil when none.
    virtual IntfPtr<IqsDocument> Open(const std::string& fileName, IqsAcceptFilter* filter) = 0;
    virtual IntfPtr<IqsDocument> FindByFileName(const std::string& fileName, IqsAcceptFilter* filter) = 0;
    virtual void Remove(IqsDocument* document) = 0;
    virtual bool AnyModified() = 0;
    virtual void SaveAll(bool modifiedOnly) = 0;
    // From the last document to the first.
    virtual void CloseAll(int saveOption) = 0;
};

class IqsView : public virtual IqsQ4XObject {
public:
    static constexpr TGUID IID = TGUID::Parse("{10FDCDC3-C2C2-11D2-956C-0080ADC83DCD}");
    // The window showing the view; the GUI layer knows its type.
    virtual void* GetControl() = 0;
    virtual int GetID() = 0;
    virtual void SetID(int id) = 0;
};

class IqsDocumentView : public virtual IqsView {
public:
    static constexpr TGUID IID = TGUID::Parse("{10FDCDC5-C2C2-11D2-956C-0080ADC83DCD}");
    virtual void Close(int saveOption) = 0;
    // Gives up the editor's window and references; called once on close.
    virtual void ReleaseView() = 0;
    virtual IntfPtr<IqsDocument> GetDocument() = 0;
    virtual int GetImageIndex() = 0;
    virtual void LoadDocument(IqsDocument* document) = 0;
    virtual void SaveDocument(IqsDocument* document, const std::string& fileName, bool saveAs) = 0;
};

class IqsDocumentEditor : public virtual IqsDocumentView {
public:
    static constexpr TGUID IID = TGUID::Parse("{B6DF1743-C108-11D2-956A-0080ADC83DCD}");
};

class IqsDocumentEditorAddIn : public virtual IqsComponent {
public:
    static constexpr TGUID IID = TGUID::Parse("{B6DF1742-C108-11D2-956A-0080ADC83DCD}");
    // 0 or less: cannot edit it.
    virtual int GetEditScore(IqsDocument* document) = 0;
    virtual bool WantsMasterView(IqsDocument* document) = 0;
    virtual IntfPtr<IqsDocumentEditor> CreateEditor() = 0;
    virtual int GetImageIndex(IqsDocument* document) = 0;
};

class IqsViews;

class IqsViewContainer : public virtual IqsView {
public:
    static constexpr TGUID IID = TGUID::Parse("{10FDCDC4-C2C2-11D2-956C-0080ADC83DCD}");
    virtual void Embed(IqsView* view) = 0;
    virtual void Remove(IqsView* view) = 0;
    virtual IntfPtr<IqsDocumentView> GetActiveView() = 0;
    virtual void Activate(IqsView* view) = 0;
    virtual void Show() = 0;
    virtual IntfPtr<IqsViews> GetViews() = 0;
};

class IqsViewContainerAddIn : public virtual IqsComponent {
public:
    static constexpr TGUID IID = TGUID::Parse("{5B16C4A5-C338-11D2-956D-0080ADC83DCD}");
    virtual IntfPtr<IqsViewContainer> CreateViewContainer() = 0;
};

class IqsViews : public virtual IqsQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{10FDCDC7-C2C2-11D2-956C-0080ADC83DCD}");
    // A view numbered 0 gets the application's next number.
    virtual void Add(IntfPtr<IqsView> view) = 0;
    virtual void Remove(IqsView* view) = 0;
    virtual IntfPtr<IqsView> GetItem(int index) = 0;
    // By identity; -1 when absent.
    virtual int IndexOf(IqsView* view) = 0;
    virtual IntfPtr<IqsView> FindByID(int id) = 0;
    // A master view of a document of that file name.
    virtual IntfPtr<IqsDocumentView> FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) = 0;
};

class IqsViewContainers : public virtual IqsQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{10FDCDC6-C2C2-11D2-956C-0080ADC83DCD}");
    virtual void Add(IntfPtr<IqsViewContainer> container) = 0;
    virtual void Remove(IqsViewContainer* container) = 0;
    virtual IntfPtr<IqsViewContainer> GetItem(int index) = 0;
    virtual IntfPtr<IqsView> FindViewByID(int id) = 0;
    virtual IntfPtr<IqsDocumentView> FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) = 0;
};

class IqsDocViewManager : public virtual IqsQ4XObject {
public:
    static constexpr TGUID IID = TGUID::Parse("{10FDCDC2-C2C2-11D2-956C-0080ADC83DCD}");
    virtual IntfPtr<IqsViewContainers> GetViewContainers() = 0;
    virtual bool LoadDocumentIntoEditor(IqsDocument* document, IqsAddIn* editorAddIn) = 0;
    virtual void View_Close(IqsView* view, int saveOption) = 0;
    virtual void View_Activate(IqsDocumentView* view) = 0;
    virtual void Document_ModifiedChanged(IqsDocument* document) = 0;
    virtual void ViewContainer_Close(IqsViewContainer* container, IInterface* sender, bool& canClose) = 0;
    virtual void Document_Save(IqsDocument* document, const std::string& fileName, bool saveAs) = 0;
    virtual void Document_Close(IqsDocument* document, int saveOption) = 0;
    virtual void Document_activate(IqsDocument* document) = 0;
};

// The view's document when it is a document view; nil otherwise.
IntfPtr<IqsDocument> DocumentOfView(IInterface* view);

}  // namespace vessaro
