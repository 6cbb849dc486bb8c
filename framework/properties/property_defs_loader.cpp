/*
 * Passes the element it is given to the loader's one reader, which adds the definitions to the
 * property system.
 */
#include "framework/properties/property_defs_loader.h"

#include "foundation/base/errors.h"

namespace vessaro {

void TqsQ4XResourceLoader_PropertyDefs::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element, "QS_Q4XResourceLoader_PropertyDefs");
    reader_.ReadPropertyDefs(*element);
}

}  // namespace vessaro
