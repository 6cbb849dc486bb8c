#pragma once
// How the resource loaders of actions and mini tools find images: in the
// application's 16 by 16 image list, by the name an element gives.

#include <string>

#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class TSGML_element;

// The image-list system's list for 16 by 16 images; nil without application
// object, image-list system or such a list.
IntfPtr<IqsQ4XImageList> FindSmallImageList();

// The attribute "SmallImage", else "Image"; empty when neither is given.
std::string ActionImageName(const TSGML_element& element);

}  // namespace vessaro
