/*
 * Answers template queries about a styled element while its section executes: Content passes the
 * current element to the builder, which converts its children in place, and Caption writes the
 * stored text.
 */
#include "output/styling/element_style_objects.h"

#include "output/styling/element_styling_errors.h"

namespace vessaro {

TqsTemplatoObject_ElementStyle::TqsTemplatoObject_ElementStyle() {
    RegisterTextQuery("Content", [this] { Content(); });
    SortMembers();
}

void TqsTemplatoObject_ElementStyle::Content() {
    if (!element_ || !builder_)
        throw EElementStylingError("Content attribute not set properly in template instance of class: " +
                                   ClassName() + "\r\n\r\nThis is either an internal error, or an error in the template file.");
    builder_->ProcessSubItems(element_);
}

TqsTemplatoObject_ElementStyle_WithCaption::TqsTemplatoObject_ElementStyle_WithCaption() {
    RegisterTextQuery("Caption", [this] { Output(caption_); });
    // The base constructor has already sorted its own names, so the list is sorted again after
    // this addition.
    SortMembers();
}

}  // namespace vessaro
