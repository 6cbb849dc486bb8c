#pragma once
// The loader of ".ImageLists" files (document type "QSImageLists"): each
// "ImageList" element names a bitmap strip of the package, which is cut into
// images of the element's width and appended to the application's image list
// of that size; its "Image" children name those images, in order, in the
// list's categories.

#include <cstdint>
#include <string>

#include "framework/components/component_interfaces.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class TSGML_element;

class TqsQ4XResourceLoader_ImageLists final : public TInterfacedObject,
                                              public virtual IQ4XResourceLoaderInfo,
                                              public virtual IQ4XResourceLoader {
public:
    static constexpr std::int32_t kPriority = 130;

    std::int32_t GetPriority() override { return kPriority; }
    void LoadResource(IQ4XResourcePackageFile* file) override;

private:
    void HandleImageList(TSGML_element* element);
    void LoadStrip(IQ4XResourcePackageFile* strip);
    void HandleImage(TSGML_element* element);

    // The fields hold values only while one file (or one strip) is read.
    std::string DefaultCategory;
    IntfPtr<IqsQ4XImageList> TargetImageList;
    std::int32_t NextIndex = 0;
    IntfPtr<IQ4XComponentPackage> CurrentPackage;
    std::int32_t ImageWidth = 16;
};

}  // namespace vessaro
