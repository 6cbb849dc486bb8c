#pragma once
// The data object at the end of a vertex's or an edge's records: a flag,
// the class name and the object's own record, made through the data-class
// registry when read.

#include <memory>

#include "browser/diagramkit/read_context.h"

namespace vessaro {

// True, the class name and the record; false for none.
void WriteDataObject(TDCValueWriter& writer, const TDCDataObject* data);
// "T", the class name and the text lines; "F" for none.
void WriteDataObjectText(TDCTextWriter& writer, const TDCDataObject* data);
// Null when the flag is false; an unknown class raises EDCRecordError
// "Data Class not registered". The owner is set.
std::unique_ptr<TDCDataObject> ReadDataObject(TDCValueReader& reader, const TDCReadContext& context, TDCObject* owner);
std::unique_ptr<TDCDataObject> ReadDataObjectText(TDCTextReader& reader, const TDCReadContext& context,
                                                  TDCObject* owner);

}  // namespace vessaro
