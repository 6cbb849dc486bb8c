/*
 * Appends rows held by pointer, so returned references survive later additions.
 */
#include "framework/properties/property_rows.h"

namespace vessaro {

InspectorRow& InspectorRowList::AddRow(InspectorRowKind kind) {
    rows_.push_back(std::make_unique<InspectorRow>());
    rows_.back()->kind = kind;
    return *rows_.back();
}

}  // namespace vessaro
