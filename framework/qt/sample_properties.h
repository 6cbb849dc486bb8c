#pragma once
// A small property set with one property of each standard type (a text, a
// check, a folder, a set of folders, a file name and a pick list), each
// documented, that the screenshots and the widget tests show.

#include "framework/properties/property_interfaces.h"

namespace vessaro {

// Rows in this order: "Title", "Compress", "Output directory", "Source
// directories", "Help compiler", "Warnings" (items No = 0, Yes = 1, All = 2,
// value 0). The set keeps its definitions alive.
IntfPtr<IQ4XTypedProperties> SampleInspectorProperties();

}  // namespace vessaro
