#pragma once
// The text editors' data module: the five 16x16 document icons in kind order
// (Pascal, Basic, Java, C/C++, HTML) and the window's four command images
// (close, find, replace, properties), cut from bitmap strips of our own
// (editors/text/pictures, compiled in). Made on first use.

#include <string>

#include "framework/images/image_list_control.h"

namespace vessaro {

struct TdmSyntaxMemoTextEditors {
    ImageListControl imgDocIndicators{16, 16};
    ImageListControl imgEditorCommand{16, 16};
};

TdmSyntaxMemoTextEditors& TextEditorsDataModule();

// The bytes of a compiled-in strip ("document_icons", "editor_commands");
// empty for another name.
std::string TextEditorPictureBytes(const std::string& name);

// The command images' positions in imgEditorCommand.
enum TextEditorCommandImage : int { kImageClose = 0, kImageFind = 1, kImageReplace = 2, kImageProperties = 3 };

}  // namespace vessaro
