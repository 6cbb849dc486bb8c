#pragma once
// What the property types need of the property inspector: rows to fill and
// the dialogs behind row buttons. The inspector window draws the rows and
// implements the dialogs; InspectorRowList is the row model it can use.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

enum class InspectorRowKind { Text, TextCheck, TextButton, TextPick };

struct InspectorRow {
    InspectorRowKind kind = InspectorRowKind::Text;
    // The left column: the property's title.
    std::string caption;
    std::string text;
    // Check rows: the texts of the ticked and unticked states.
    std::string checkedValue;
    std::string uncheckedValue;
    // Pick rows.
    std::vector<std::string> pickItems;
    int dropDownRows = 0;
};

// The inspector control the type infos add rows to.
class InspectorRows {
public:
    virtual ~InspectorRows() = default;
    // A new empty row of that kind, owned by the inspector.
    virtual InspectorRow& AddRow(InspectorRowKind kind) = 0;
};

class InspectorRowList final : public InspectorRows {
public:
    InspectorRow& AddRow(InspectorRowKind kind) override;
    int Count() const { return static_cast<int>(rows_.size()); }
    const InspectorRow& Row(int index) const { return *rows_.at(static_cast<size_t>(index)); }
    void Clear() { rows_.clear(); }

private:
    std::vector<std::unique_ptr<InspectorRow>> rows_;
};

class FolderBrowseDialog {
public:
    virtual ~FolderBrowseDialog() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // Shown inside the dialog window.
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetFolder(const std::string& folder) = 0;
    virtual std::string GetFolder() = 0;
    // True when the user accepted.
    virtual bool Execute() = 0;
};

class FileOpenDialog {
public:
    virtual ~FileOpenDialog() = default;
    // "title|patterns|title|patterns...", patterns separated by ";".
    virtual void SetFilter(const std::string& filter) = 0;
    // 1-based.
    virtual void SetFilterIndex(int index) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual std::string GetFileName() = 0;
    virtual bool Execute() = 0;
};

// The property inspector window, as the row buttons need it.
class IQ4XPropertyInspector : public virtual IInterface {
public:
    // Nil while the inspector has none.
    virtual FolderBrowseDialog* GetFolderDialog() = 0;
    virtual FileOpenDialog* GetFileDialog() = 0;
    // Lets the user edit a ";"-separated list of directories; true when
    // accepted, with the edited list in directories.
    virtual bool EditDirectorySet(const std::string& caption, std::string& directories) = 0;
};

}  // namespace vessaro
