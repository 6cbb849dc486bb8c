#pragma once
// The inspector rows' folder and file dialogs over the user-interface host:
// the Qt host shows real dialogs, the headless and scripted hosts answer
// them by their policy or script.

#include <string>

#include "foundation/host/ui_host.h"
#include "framework/properties/property_rows.h"

namespace vessaro {

class THostFolderBrowseDialog final : public FolderBrowseDialog {
public:
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    void SetMessage(const std::string& message) override { message_ = message; }
    void SetFolder(const std::string& folder) override { folder_ = folder; }
    std::string GetFolder() override { return folder_; }
    // The folder changes only when the user accepts.
    bool Execute() override;

private:
    std::string caption_, message_, folder_;
};

class THostFileOpenDialog final : public FileOpenDialog {
public:
    void SetFilter(const std::string& filter) override { request_.filter = filter; }
    void SetFilterIndex(int index) override { request_.filterIndex = index; }
    void SetTitle(const std::string& title) override { request_.title = title; }
    void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
    std::string GetFileName() override { return fileName_; }
    // The file name changes only when the user accepts.
    bool Execute() override;

private:
    FileDialogRequest request_;
    std::string fileName_;
};

}  // namespace vessaro
