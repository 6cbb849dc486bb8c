/*
 * Grows the row list, allocating each row separately so that returned references survive later
 * additions.
 */
#include "framework/property_rows.h"

namespace vessaro {

TqsInspectorRow& TqsInspectorRowList::AddRow(TqsInspectorRowKind kind) {
    rows_.push_back(std::make_unique<TqsInspectorRow>());
    rows_.back()->kind = kind;
    return *rows_.back();
}

}  // namespace vessaro
