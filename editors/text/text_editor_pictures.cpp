// The data module's image lists from the compiled-in strips.

#include "editors/text/text_editor_pictures.h"

#include "framework/images/bitmap_strips.h"
#include "framework/images/bmp_image.h"

namespace vessaro {

namespace {

// Decodes the named compiled-in bitmap strips, cuts them into images 16 pixels wide and moves each
// picture with its mask into the data module's lists, in strip order.
void FillFromStrip(ImageListControl& list, const std::string& name) {
    for (MaskedImage& image : CutBitmapStrip(DecodeBMP(TextEditorPictureBytes(name), name + ".bmp"), 16))
        list.Add(std::move(image.Image), std::move(image.Mask));
}

}  // namespace

TdmSyntaxMemoTextEditors& TextEditorsDataModule() {
    // The module is built once, on the first call, and is not deleted, so references to its lists
    // stay valid until the program ends.
    static TdmSyntaxMemoTextEditors* module = [] {
        auto* made = new TdmSyntaxMemoTextEditors;
        FillFromStrip(made->imgDocIndicators, "document_icons");
        FillFromStrip(made->imgEditorCommand, "editor_commands");
        return made;
    }();
    return *module;
}

}  // namespace vessaro
