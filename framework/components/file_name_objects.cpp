/*
 * Implements file names that report changes and the list that owns them. The list copies its
 * callback into each entry, so renaming an entry notifies the same receiver as adding or removing
 * one. Entries leaving the list have their callback cleared, since other holders may keep them
 * alive.
 */
#include "framework/components/file_name_objects.h"

#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/base/string_list.h"
#include "foundation/files/build_file_log.h"
#include "framework/components/q4x_strings.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_Basis_Imp";
}

// Calling an empty std::function throws, hence the test. A name given to the constructor is not
// reported, as no callback is set yet.
void TQ4XFileOrDirectoryName::DoChange(IInterface* sender) {
    if (OnChange) OnChange(sender);
}

bool TQ4XFileName::Exists() {
    NoteBuildFile(BuildFileUse::Probed, Name);
    // With an error code, a path that cannot be examined yields false instead of an exception.
    std::error_code ec;
    return !Name.empty() && std::filesystem::is_regular_file(Name, ec);
}

TQ4XFilenames::~TQ4XFilenames() { SetOnChange(nullptr); }

void TQ4XFilenames::Fire(IInterface* sender) {
    if (OnChange) OnChange(sender);
}

IntfPtr<IQ4XFilename> TQ4XFilenames::GetItem(int index) { return ItemAs<IQ4XFilename>(index); }

void TQ4XFilenames::Add(IntfPtr<IQ4XFilename> filename) {
    QS_ASSERT(filename, kUnit);
    Items.emplace_back(filename.get());
    // Replaces any callback the entry had, even with an empty one. The entry is already in the
    // list when the change is reported.
    filename->SetOnChange(OnChange);
    Fire(filename.get());
}

IntfPtr<IQ4XFilename> TQ4XFilenames::AddNew() {
    IntfPtr<IQ4XFilename> filename = CreateFilename();
    Add(filename);
    // The entry is already wired to the list, so naming it afterwards fires the list's callback
    // again.
    return filename;
}

IntfPtr<IQ4XFilename> TQ4XFilenames::CreateFilename() { return IntfPtr<IQ4XFilename>(new TQ4XFileName); }

void TQ4XFilenames::Clear() {
    const bool hadEntries = !Items.empty();
    for (int i = 0; i < GetCount(); ++i) GetItem(i)->SetOnChange(nullptr);
    // Fires once for the whole list, while the entries can still be read; an empty list reports
    // nothing.
    if (hadEntries) Fire(nullptr);
    TQ4XListBase::Clear();
}

void TQ4XFilenames::SetOnChange(ChangeEvent callback) {
    OnChange = std::move(callback);
    for (int i = 0; i < GetCount(); ++i) GetItem(i)->SetOnChange(OnChange);
}

int TQ4XFilenames::Remove(IntfPtr<IQ4XFilename> filename) {
    QS_ASSERT(filename, kUnit);
    filename->SetOnChange(nullptr);
    const int index = IndexOfInterface(&Items, filename.get());
    if (index >= 0) Items.erase(Items.begin() + index);
    // Reported also when the entry was not found and -1 is returned.
    Fire(filename.get());
    return index;
}

bool TQ4XFilenames::ContainsPath(const std::string& path) {
    for (int i = 0; i < GetCount(); ++i)
        if (EqualText(GetItem(i)->GetPath(), path)) return true;
    return false;
}

int TQ4XFilenames::AddNamesTo(IQ4XStrings* strings, bool names) {
    QS_ASSERT(strings, kUnit);
    for (int i = 0; i < GetCount(); ++i) strings->Add(names ? GetItem(i)->GetName() : GetItem(i)->GetPath());
    // The result is the number of entries in this list, not the length of the target.
    return GetCount();
}

IntfPtr<IQ4XFilename> TQ4XFilenames::FindByName(const std::string& name) {
    for (int i = 0; i < GetCount(); ++i)
        if (EqualText(GetItem(i)->GetName(), name)) return GetItem(i);
    return nullptr;
}

void FilenamesToStrings(IQ4XFilenames* filenames, TStringList* strings, bool names) {
    QS_ASSERT(filenames && strings, kUnit);
    for (int i = 0; i < filenames->GetCount(); ++i) {
        IntfPtr<IQ4XFilename> entry = filenames->GetItem(i);
        const int index = strings->Add(names ? entry->GetName() : entry->GetPath());
        // Uses the index returned by Add, which need not equal i, for instance when the string
        // list already held entries.
        strings->SetInterface(index, IntfPtr<IInterface>(entry.get()));
    }
}

}  // namespace vessaro
