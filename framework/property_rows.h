#pragma once
// What the property types need of the property inspector: rows to fill and
// the dialogs behind row buttons. The inspector window draws the rows and
// implements the dialogs; TqsInspectorRowList is the row model it can use.

#include <memory>
#include <string>
#include <vector>

#include "foundation/object.h"

namespace vessaro {

enum class TqsInspectorRowKind { Text, TextCheck, TextButton, TextPick };

struct TqsInspectorRow {
    TqsInspectorRowKind kind = TqsInspectorRowKind::Text;
    std::string text;
    // Check rows: the texts of the ticked and unticked states.
    std::string checkedValue;
    std::string uncheckedValue;
    // Pick rows.
    std::vector<std::string> pickItems;
    int dropDownRows = 0;
};

// The inspector control the type infos add rows to.
class IqsInspectorRows {
public:
    virtual ~IqsInspectorRows() = default;
    // A new empty row of that kind, owned by the inspector.
    virtual TqsInspectorRow& AddRow(TqsInspectorRowKind kind) = 0;
};

class TqsInspectorRowList final : public IqsInspectorRows {
public:
    TqsInspectorRow& AddRow(TqsInspectorRowKind kind) override;
    int Count() const { return static_cast<int>(rows_.size()); }
    const TqsInspectorRow& Row(int index) const { return *rows_.at(static_cast<size_t>(index)); }
    void Clear() { rows_.clear(); }

private:
    std::vector<std::unique_ptr<TqsInspectorRow>> rows_;
};

class IqsFolderBrowseDialog {
public:
    virtual ~IqsFolderBrowseDialog() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    // Shown inside the dialog window.
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetFolder(const std::string& folder) = 0;
    virtual std::string GetFolder() = 0;
    // True when the user accepted.
    virtual bool Execute() = 0;
};

class IqsFileOpenDialog {
public:
    virtual ~IqsFileOpenDialog() = default;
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
    virtual IqsFolderBrowseDialog* GetFolderDialog() = 0;
    virtual IqsFileOpenDialog* GetFileDialog() = 0;
    // Lets the user edit a ";"-separated list of directories; true when
    // accepted, with the edited list in directories.
    virtual bool EditDirectorySet(const std::string& caption, std::string& directories) = 0;
};

}  // namespace vessaro
