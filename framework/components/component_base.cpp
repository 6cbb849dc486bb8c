/*
 * Stores the identity that the component getters hand back; before SetInfo runs, name, caption,
 * description and vendor are empty strings.
 */
#include "framework/components/component_base.h"

namespace vessaro {

void TqsComponentBase::SetInfo(const TGUID& guid, const std::string& name, const std::string& caption,
                               const std::string& description, const std::string& vendor) {
    guid_ = guid;
    name_ = name;
    caption_ = caption.empty() ? name : caption;
    description_ = description;
    vendor_ = vendor;
}

}  // namespace vessaro
