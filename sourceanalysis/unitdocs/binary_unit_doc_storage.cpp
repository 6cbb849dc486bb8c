// The stored form of binary unit docs, full and filtered by tag types.

#include <cstdint>
#include <string>

#include "foundation/persistence/filer.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

namespace vessaro {

namespace {

// A 2-byte count, then each item's filtered record; reading makes items of
// class T and adds them under their keys.
template <class T>
void ReadWriteFilteredList(IqsFiler& filer, TStringList& list, TJavaDocTagTypes types) {
    // The filer's direction picks the branch. Reading only adds to the list and never clears it,
    // so entries already there would stay beside the ones read.
    if (filer.IsReading()) {
        std::uint16_t count = 0;
        filer.HandleWord(count);
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<T>();
            item->ReadWriteFiltered(filer, types);
            // The key is taken in its own statement because the order in which a call's arguments
            // are evaluated is not fixed: inside the Add call, release() could empty item before
            // GetName() ran.
            std::string key = item->GetName();
            list.Add(std::move(key), item.release());
        }
        return;
    }
    // This must come before the count is written, because the cast below drops the high bits:
    // 65537 items would be stored with the count 1, and a reader would take the rest for the next
    // record.
    if (list.Count() > kMaxMediumListCount)
        throw E_QSPersistentObjects("A list of " + std::to_string(list.Count()) + " " + std::string(T::kClassName) +
                                    " items cannot be stored: its stored form holds at most " +
                                    std::to_string(kMaxMediumListCount) + ".");
    auto count = static_cast<std::uint16_t>(list.Count());
    filer.HandleWord(count);
    // Writing goes through the base pointer while reading calls the method on T, so both must
    // reach the same override or the record will not read back.
    for (int i = 0; i < list.Count(); ++i) ItemAt<TqsUnitDocItem>(list, i)->ReadWriteFiltered(filer, types);
}

template <class T>
void ReadWriteList(IqsFiler& filer, TStringList& list) {
    filer.HandleMediumKeyedObjectList(&list, PersistentClassOf<T>);
}
}  // namespace

// One method serves both directions, so the order of the calls is the stored format: moving or
// adding a call makes records written earlier unreadable. The derived classes call their base
// first and append their own fields.
void TqsUnitDocItem::ReadWrite(IqsFiler& filer) {
    TqsNamedPersistentObject::ReadWrite(filer);
    filer.HandleMediumString(SeeAlsoText);
    ReadWriteOptionalTags(filer, tags_);
}

// Unlike the full form, this one leaves out SeeAlsoText, so an item read from a filtered record
// keeps whatever text it had.
void TqsUnitDocItem::ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) {
    TqsNamedPersistentObject::ReadWrite(filer);
    // The value computed here matters only when writing; when reading, HandleWord replaces it. An
    // item without a tag of the wanted types stores the word 0 and no tag data after it.
    std::uint16_t present = tags_ && tags_->HasAnyTagOf(types) ? 1 : 0;
    filer.HandleWord(present);
    if (present == 0) return;
    // Only reading can get here without tags, since a written 1 requires tags_ to be set.
    if (!tags_) tags_ = std::make_unique<TJavaDocTags>();
    tags_->ReadWriteFiltered(filer, types);
}

void TqsUnitDocItem_MethodOrRoutine::ReadWrite(IqsFiler& filer) {
    TqsUnitDocItem::ReadWrite(filer);
    filer.HandleMediumString(Params);
}

void TqsUnitDocItem_MethodOrRoutine::ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) {
    TqsUnitDocItem::ReadWriteFiltered(filer, types);
    // The parameters are stored whatever the filter, because overload matching finds an item's
    // overload by them.
    filer.HandleMediumString(Params);
}

void TqsUnitDoc_MethodOrRoutineGroup::ReadWrite(IqsFiler& filer) {
    TqsUnitDocItem::ReadWrite(filer);
    ReadWriteList<TqsUnitDocItem_MethodOrRoutine>(filer, *overloads_);
}

void TqsUnitDoc_MethodOrRoutineGroup::ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) {
    TqsUnitDocItem::ReadWriteFiltered(filer, types);
    ReadWriteFilteredList<TqsUnitDocItem_MethodOrRoutine>(filer, *overloads_, types);
}

void TqsUnitDoc_ClassOrInterface::ReadWrite(IqsFiler& filer) {
    TqsUnitDocItem::ReadWrite(filer);
    ReadWriteList<TqsUnitDocItem>(filer, *properties_);
    ReadWriteList<TqsUnitDoc_MethodGroup>(filer, *methodGroups_);
    ReadWriteList<TqsUnitDocItem>(filer, *events_);
}

void TqsUnitDoc_ClassOrInterface::ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) {
    TqsUnitDocItem::ReadWriteFiltered(filer, types);
    ReadWriteFilteredList<TqsUnitDocItem>(filer, *properties_, types);
    ReadWriteFilteredList<TqsUnitDoc_MethodGroup>(filer, *methodGroups_, types);
    ReadWriteFilteredList<TqsUnitDocItem>(filer, *events_, types);
}

void TqsUnitDoc_Class::ReadWrite(IqsFiler& filer) {
    TqsUnitDoc_ClassOrInterface::ReadWrite(filer);
    filer.HandleMediumString(Image);
    // The flag passes through a byte that the filer either writes or fills. When writing, the
    // assignment back changes nothing; when reading, any nonzero byte gives true.
    std::uint8_t isComponent = IsComponent ? 1 : 0;
    filer.HandleByte(isComponent);
    IsComponent = isComponent != 0;
}

void TqsBinaryUnitDoc::ReadWrite(IqsFiler& filer) {
    TqsUnitDocItem::ReadWrite(filer);
    ReadWriteList<TqsUnitDoc_Class>(filer, *classes_);
    ReadWriteList<TqsUnitDoc_Interface>(filer, *interfaces_);
    ReadWriteList<TqsUnitDoc_RoutineGroup>(filer, *routineGroups_);
    ReadWriteList<TqsUnitDocItem>(filer, *types_);
    ReadWriteList<TqsUnitDocItem>(filer, *variables_);
    ReadWriteList<TqsUnitDocItem>(filer, *constants_);
    ReadWriteList<TqsUnitDocItem>(filer, *resourceStrings_);
    // The flag is not part of the record, so a doc that was read back has it set whatever it held
    // when written.
    if (filer.IsReading()) ExplicitSummary = true;
}

void TqsBinaryUnitDoc::ReadWriteFiltered(IqsFiler& filer, TJavaDocTagTypes types) {
    TqsUnitDocItem::ReadWriteFiltered(filer, types);
    ReadWriteFilteredList<TqsUnitDoc_Class>(filer, *classes_, types);
    ReadWriteFilteredList<TqsUnitDoc_Interface>(filer, *interfaces_, types);
    ReadWriteFilteredList<TqsUnitDoc_RoutineGroup>(filer, *routineGroups_, types);
    ReadWriteFilteredList<TqsUnitDocItem>(filer, *types_, types);
    ReadWriteFilteredList<TqsUnitDocItem>(filer, *variables_, types);
    ReadWriteFilteredList<TqsUnitDocItem>(filer, *constants_, types);
    ReadWriteFilteredList<TqsUnitDocItem>(filer, *resourceStrings_, types);
    if (filer.IsReading()) ExplicitSummary = true;
}

}  // namespace vessaro
