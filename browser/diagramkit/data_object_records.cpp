// Writing and reading the data object of a vertex or an edge.

#include "browser/diagramkit/data_object_records.h"

namespace vessaro {

namespace {

// Stores an optional data object as a presence flag, a class name and the object's own record, in
// a value form and a text form. Reading takes the flag first, looks the name up in the context's
// registry, lets the class's factory consume the rest of the record, and then sets the owner. The
// name must therefore be registered before a record that holds it is read. A missing registry,
// class, reader or object ends in EDCRecordError.
const TDCDataClass& RegisteredDataClass(const TDCReadContext& context, const std::string& name) {
    const TDCDataClass* found = context.DataClasses == nullptr ? nullptr : context.DataClasses->FindDataClass(name);
    // One reader of either form is enough here. The callers check for the form they need.
    if (found == nullptr || (!found->CreateFromData && !found->CreateFromText))
        throw EDCRecordError("Data Class not registered: \"" + name + "\"");
    return *found;
}

// The factory gets only the reader, so the object has no owner from here while its record is being
// read. Ownership passes to the caller; Owner is a plain back pointer.
std::unique_ptr<TDCDataObject> Owned(std::unique_ptr<TDCDataObject> data, const std::string& name, TDCObject* owner) {
    if (data == nullptr) throw EDCRecordError("Data Class not registered: \"" + name + "\" made no object");
    data->Owner = owner;
    return data;
}

}  // namespace

void WriteDataObject(TDCValueWriter& writer, const TDCDataObject* data) {
    writer.WriteBoolean(data != nullptr);
    // Nothing follows a false flag, and the reader likewise stops after it.
    if (data == nullptr) return;
    writer.WriteString(data->ClassName());
    data->WriteData(writer);
}

void WriteDataObjectText(TDCTextWriter& writer, const TDCDataObject* data) {
    writer.WriteLine(data == nullptr ? "F" : "T");
    if (data == nullptr) return;
    writer.WriteLine(data->ClassName());
    data->WriteText(writer);
}

std::unique_ptr<TDCDataObject> ReadDataObject(TDCValueReader& reader, const TDCReadContext& context, TDCObject* owner) {
    if (!reader.ReadBoolean()) return nullptr;
    const std::string name = reader.ReadString();
    const TDCDataClass& dataClass = RegisteredDataClass(context, name);
    // A class registered with only a text reader passes the lookup and is stopped here, before the
    // missing function could be called.
    if (!dataClass.CreateFromData) throw EDCRecordError("Data Class not registered: \"" + name + "\" has no reader");
    return Owned(dataClass.CreateFromData(reader), name, owner);
}

std::unique_ptr<TDCDataObject> ReadDataObjectText(TDCTextReader& reader, const TDCReadContext& context,
                                                  TDCObject* owner) {
    // Only an exact "T" announces an object. Other text counts as none, and no further line is
    // consumed.
    if (reader.ReadLine() != "T") return nullptr;
    const std::string name = reader.ReadLine();
    const TDCDataClass& dataClass = RegisteredDataClass(context, name);
    if (!dataClass.CreateFromText) throw EDCRecordError("Data Class not registered: \"" + name + "\" has no reader");
    return Owned(dataClass.CreateFromText(reader), name, owner);
}

}  // namespace vessaro
