/*
 * Supplies a small data object with its class record, so that tests can write one in binary or
 * text form and have it built again through the registered readers. The two readers are functions
 * held in the record, and each has to take the fields in the order its writer puts them: the note
 * first, then the number.
 */
#pragma once
// A data class of the application as the tests register it: a note and a
// number, in both record forms.

#include <memory>
#include <string>

#include "browser/diagramkit/class_registries.h"

namespace vessaro::testing {

class TNoteData : public TDCDataObject {
public:
    std::string Note;
    std::int32_t Number = 0;
    std::string ClassName() const override { return "TNoteData"; }
    void WriteData(TDCValueWriter& writer) const override {
        writer.WriteString(Note);
        writer.WriteInteger(Number);
    }
    void WriteText(TDCTextWriter& writer) const override {
        writer.WriteLine(Note);
        writer.WriteNumbers({Number});
    }
};

// The record is a function-local static, built on the first call, so every caller gets the same
// object and its address stays valid.
inline const TDCDataClass& NoteDataClass() {
    static const TDCDataClass dataClass{
        "TNoteData", &DataObjectClass(),
        [](TDCValueReader& reader) -> std::unique_ptr<TDCDataObject> {
            auto data = std::make_unique<TNoteData>();
            data->Note = reader.ReadString();
            data->Number = reader.ReadInteger();
            return data;
        },
        [](TDCTextReader& reader) -> std::unique_ptr<TDCDataObject> {
            auto data = std::make_unique<TNoteData>();
            data->Note = reader.ReadLine();
            data->Number = reader.ReadNumber();
            return data;
        }};
    return dataClass;
}

inline std::unique_ptr<TNoteData> Note(const std::string& note, std::int32_t number) {
    auto data = std::make_unique<TNoteData>();
    data->Note = note;
    data->Number = number;
    return data;
}

}  // namespace vessaro::testing
