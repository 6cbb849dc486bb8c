/*
 * Reads an image-lists document from a resource package and fills the application's image lists.
 * One file is handled from the outside in: LoadResource notes the package, HandleImageList takes
 * category, width and strip from a list element, LoadStrip appends the cut images, and HandleImage
 * gives a name to one index per child element. The methods pass their data through fields, so this
 * order has to be kept. The package, the target list and the running index are reset when the
 * scope that set them ends.
 */
#include "framework/images/image_lists_loader.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/document_loading.h"
#include "foundation/persistence/byte_stream.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/resource_package_files.h"
#include "framework/images/bitmap_strips.h"
#include "framework/images/bmp_image.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XResourceLoader_ImageLists";
const char* const kDocumentType = "QSImageLists";

// Sets the variable to its empty value when the scope ends, also on exceptions.
template <class T>
struct ResetOnExit {
    // A reference, so the destructor writes to the field itself and not to a copy.
    T& variable;
    T empty;
    ~ResetOnExit() { variable = std::move(empty); }
};
}  // namespace

void TqsQ4XResourceLoader_ImageLists::LoadResource(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    // The headless tools load packages without an application object: there
    // are no image lists to fill then.
    if (!TheQ4XApp()) return;
    TSGML_DTD* schema = GetDTDByName(kDocumentType);
    const IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromString(file->ReadAsString(), schema);
    TSGML_element* container = document->GetContainer();
    QS_ASSERT(container, kUnit);
    // Made before the assignment, so the package is let go on the early return below and on
    // exceptions as well.
    ResetOnExit<IntfPtr<IQ4XComponentPackage>> forget{CurrentPackage, nullptr};
    CurrentPackage = file->GetPackage();
    TSGML_element* lists = container->FindSubElement(kDocumentType, 1);
    if (!lists) return;
    lists->IterateSubElementsNamed("ImageList", [this](TSGML_element* list, bool&) { HandleImageList(list); });
}

void TqsQ4XResourceLoader_ImageLists::HandleImageList(TSGML_element* element) {
    ResetOnExit<IntfPtr<IqsQ4XImageList>> forgetList{TargetImageList, nullptr};
    ResetOnExit<std::int32_t> forgetIndex{NextIndex, 0};
    DefaultCategory = element->GetAttributeValue("DefaultCategory");
    if (DefaultCategory.empty()) DefaultCategory = "Main";
    const std::string width = element->GetAttributeValue("Width");
    // Text that is no integer gives 16, while a number such as 0 or -4 parses and is refused by
    // the next check.
    if (!TryStrToInt(width, ImageWidth)) ImageWidth = 16;
    if (ImageWidth <= 0) throw Exception("Invalid image width in ImageList: " + width);
    std::string stripName = element->GetAttributeValue("Images");
    // "tools" is looked up as "tools.bmp", while a name with a dot anywhere in it is used as it
    // stands.
    if (stripName.find('.') == std::string::npos) stripName += ".bmp";
    QS_ASSERT(CurrentPackage, kUnit);
    const IntfPtr<IQ4XResourcePackageFile> strip = CurrentPackage->GetFiles()->FindFile("", stripName);
    if (!strip) throw Exception("Unable to find ImageList resource: " + stripName);
    // Has to come before the children: it sets the target list and the first index that
    // HandleImage relies on.
    LoadStrip(strip.get());
    element->IterateSubElementsNamed("Image", [this](TSGML_element* image, bool&) { HandleImage(image); });
}

void TqsQ4XResourceLoader_ImageLists::LoadStrip(IQ4XResourcePackageFile* strip) {
    QS_ASSERT(strip, kUnit);
    MemoryStream stream;
    strip->ReadToStream(stream);
    const TqsBitmap bitmap = DecodeBMP(stream.Bytes(), ResourceFileDisplayName(*strip));
    QS_ASSERT(TheQ4XApp(), kUnit);
    const IntfPtr<IqsQ4XImageLists> system = TheQ4XApp()->GetImageListSystem();
    QS_ASSERT(system, kUnit);
    TargetImageList = system->FindBySize(ImageWidth, bitmap.Height);
    if (!TargetImageList) throw Exception("Unable to find appropriate matching image list.");
    ImageListControl* control = TargetImageList->GetImageList();
    if (!control) throw Exception("Matching image list has no physical imagelist.");
    // Read before the new images are added, so it is the index of the first of them: in a list of
    // 40 images the first child gets 40, the next 41.
    NextIndex = control->Count();
    for (MaskedImage& image : CutBitmapStrip(bitmap, ImageWidth))
        control->Add(std::move(image.Image), std::move(image.Mask));
}

void TqsQ4XResourceLoader_ImageLists::HandleImage(TSGML_element* element) {
    QS_ASSERT(TargetImageList, kUnit);
    std::string category = element->GetAttributeValue("Category");
    if (category.empty()) category = DefaultCategory;
    const IntfPtr<IqsQ4XImageListImages> images = TargetImageList->GetCategories()->Register(category)->GetImages();
    // The index comes from the order of the elements alone, so inserting or removing one shifts
    // the images of those after it.
    images->Add(element->GetAttributeValue("Name"))->SetIndex(NextIndex);
    ++NextIndex;
}

}  // namespace vessaro
