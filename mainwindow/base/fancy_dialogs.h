#pragma once
// The folder and file dialogs the path editors of node editors and wizards
// share. Both run through the user-interface host, so tests script them and
// batch runs never block.

#include <string>

#include "foundation/host/ui_host.h"

namespace vessaro {

class TqsFancyPathDialog {
public:
    virtual ~TqsFancyPathDialog() = default;
    // folder comes in as the folder first shown and holds the chosen one
    // when the user confirmed (the result); it is untouched otherwise.
    virtual bool Execute(const std::string& title, const std::string& text, std::string& folder);
};

class TqsFancyFileDialog {
public:
    virtual ~TqsFancyFileDialog() = default;
    // The request's file name is the one first shown; a name chosen without
    // extension gets defaultExt (without dot) when there is one.
    virtual bool Execute(const FileDialogRequest& request, const std::string& defaultExt, std::string& fileName);
};

// The program's shared dialogs.
TqsFancyPathDialog& PathDialog1();
TqsFancyFileDialog& FileDialog1();

}  // namespace vessaro
