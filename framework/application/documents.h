/*
 * Declares the document object and the collection that opens and holds such objects. A document
 * stores its path parts, type, image index, modified flag and master view, and its actions are
 * carried out by the document/view manager. Both ways of opening, Open by score and OpenInEditor
 * by choice, end in the private Load, which is where a document enters the collection.
 */
#pragma once
// Open documents: files known by their path, each shown by its master view.

#include <cstdint>
#include <string>

#include "framework/application/document_interfaces.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

// The plain setters only store their value; SetFileName also derives the other path fields, and
// SetModified can raise an event through the manager.
class TqsDocument : public TqsQ4XObject, public virtual IqsDocument {
public:
    IntfPtr<IInterface> GetParent() override;
    std::string GetFileName() override { return fileName_; }
    void SetFileName(const std::string& fileName) override;
    std::string GetName() override { return name_; }
    std::string GetDirectory() override { return directory_; }
    std::uint16_t Reserved10() override { return 0; }
    std::string GetExtension() override { return extension_; }
    // Tells the manager only when the truth value changes.
    void SetModified(bool modified) override;
    bool GetModified() override { return modified_; }
    std::string GetDocType() override { return docType_; }
    void SetDocType(const std::string& docType) override { docType_ = docType; }
    int GetImageIndex() override { return imageIndex_; }
    void SetImageIndex(int index) override { imageIndex_ = index; }
    void Activate() override;
    void Close(int saveOption) override;
    void SaveAs(const std::string& fileName) override;
    void Save() override;
    IntfPtr<IqsDocumentView> GetMasterView() override { return masterView_; }
    // The document holds a reference to its view until another view or nil is set, so passing nil
    // is how that reference is given up early.
    void SetMasterView(IntfPtr<IqsDocumentView> view) override { masterView_ = std::move(view); }
    // Does nothing here; a derived document can override it.
    void AfterClose() override {}

private:
    std::string fileName_;
    // Name, directory and extension are derived from fileName_; change them only through
    // SetFileName or they stop matching the path.
    std::string name_;
    std::string directory_;
    std::string extension_;
    std::string docType_;
    // A new document starts unmodified, so SetModified(false) on it raises no event.
    bool modified_ = false;
    int imageIndex_ = 0;
    IntfPtr<IqsDocumentView> masterView_;
};

class TqsQ4XDocument : public TqsDocument {};

class TqsQ4XDocuments : public TqsQ4XCollection, public virtual IqsDocuments {
public:
    IntfPtr<IqsDocument> GetItem(int index) override { return ItemAs<IqsDocument>(index); }
    IntfPtr<IqsDocument> Open(const std::string& fileName, IqsAcceptFilter* filter) override;
    IntfPtr<IqsDocument> FindByFileName(const std::string& fileName, IqsAcceptFilter* filter) override;
    void Remove(IqsDocument* document) override;
    bool AnyModified() override;
    void SaveAll(bool modifiedOnly) override;
    void CloseAll(int saveOption) override;
    // Opens the file in the given editor add-in whatever the editors score
    // it (a file to repair in a plain text editor).
    IntfPtr<IqsDocument> OpenInEditor(const std::string& fileName, IqsAddIn* editor);

private:
    // Expects a document whose file name is already set. Returns that same document, or nil when
    // the manager could not load it.
    IntfPtr<IqsDocument> Load(IntfPtr<IqsDocument> document, IqsAddIn* editor);
};

}  // namespace vessaro
