#pragma once
// The document editor the tests stand in for a real one: it shows the control
// it is given, or none, and does what the test says when a document is
// loaded or saved; with the add-in that makes it for every file.

#include <functional>
#include <string>
#include <utility>

#include "framework/application/addins.h"
#include "framework/application/doc_view_manager.h"
#include "framework/application/vessaro_application.h"
#include "framework/application/view_base.h"

namespace vessaro {

// An editor of the tests' own: its control (none by default), and what it
// does when a document is loaded or saved (nothing by default).
class TStubEditor : public TqsViewBase, public virtual IqsDocumentEditor {
public:
    struct Actions {
        std::function<void*()> control;
        std::function<void(const std::string& name)> loaded;
        std::function<void(const std::string& fileName)> saved;
    };
    explicit TStubEditor(Actions actions = {}) : actions_(std::move(actions)) {}
    void* GetControl() override { return actions_.control ? actions_.control() : nullptr; }
    void Close(int saveOption) override { TheApplication()->GetDocViewManager()->View_Close(this, saveOption); }
    void ReleaseView() override { document_.reset(); }
    IntfPtr<IqsDocument> GetDocument() override { return document_; }
    int GetImageIndex() override { return 0; }
    void LoadDocument(IqsDocument* document) override {
        document_ = document;
        if (actions_.loaded) actions_.loaded(document->GetName());
    }
    void SaveDocument(IqsDocument*, const std::string& fileName, bool) override {
        if (actions_.saved) actions_.saved(fileName);
    }

private:
    Actions actions_;
    IntfPtr<IqsDocument> document_;
};

// Edits every file with the stub editors `make` gives.
class TStubEditorAddIn : public TqsAddInBase, public virtual IqsDocumentEditorAddIn {
public:
    TStubEditorAddIn(const char* guid, const char* name, std::function<TStubEditor*()> make) : make_(std::move(make)) {
        SetInfo(TGUID::Parse(guid), name, name, "", "Tests");
    }
    int GetEditScore(IqsDocument*) override { return 1; }
    bool WantsMasterView(IqsDocument*) override { return true; }
    IntfPtr<IqsDocumentEditor> CreateEditor() override { return IntfPtr<IqsDocumentEditor>(make_()); }
    int GetImageIndex(IqsDocument*) override { return 0; }

private:
    std::function<TStubEditor*()> make_;
};

}  // namespace vessaro
