/*
 * Gives access to a registry store through an object that remembers one open key. Key names pass
 * through Resolve, which joins them to the open key, while values are read and written on the open
 * key itself, so OpenKey must succeed before a value can be used. The routines at the end open
 * short-lived registry objects of their own to test keys and to move values or whole keys.
 */
#include "platform/registry.h"

namespace vessaro {

namespace {

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// Removes every trailing backslash, not just one; a key made up of backslashes becomes empty.
std::string WithoutTrailingBackslash(std::string_view key) {
    while (key.ends_with('\\')) key.remove_suffix(1);
    return std::string(key);
}

}  // namespace

// ---- TL0Registry ----

TL0Registry::TL0Registry() : store_(RegistryStore()) {}

// Keeps a reference, so the store must outlive this object.
TL0Registry::TL0Registry(TqsRegistryStore& store) : store_(store) {}

// With "A\B" open, "C" gives "A\B\C", an empty key gives "A\B" and "\C" stays "\C", still with its
// leading backslash. With the root open or nothing open, the key is returned as given.
std::string TL0Registry::Resolve(std::string_view key) const {
    if (key.starts_with('\\') || !open_ || currentPath_.empty()) return std::string(key);
    if (key.empty()) return currentPath_;
    return currentPath_ + "\\" + std::string(key);
}

bool TL0Registry::OpenKey(std::string_view key, bool canCreate) {
    const std::optional<std::string> path = TqsRegistryStore::NormalizeKey(Resolve(key));
    if (!path) return false;
    // The object's state changes only after this line, so a failed call leaves the earlier key
    // open.
    if (!store_.KeyExists(*path) && !(canCreate && store_.CreateKey(*path))) return false;
    currentPath_ = *path;
    open_ = true;
    return true;
}

// The flag is needed beside the path because the root can be open too, and its path is also empty.
void TL0Registry::CloseKey() {
    currentPath_.clear();
    open_ = false;
}

// This call and the next two also work with no key open; the name is then counted from the root.
bool TL0Registry::KeyExists(std::string_view key) { return store_.KeyExists(Resolve(key)); }

bool TL0Registry::CreateKey(std::string_view key) { return store_.CreateKey(Resolve(key)); }

bool TL0Registry::DeleteKey(std::string_view key) { return store_.DeleteKey(Resolve(key)); }

void TL0Registry::GetKeyNames(TStringList& list) {
    list.Clear();
    // With no key open the list stays empty, so a caller cannot tell that from a key without
    // subkeys.
    if (!open_) return;
    for (std::string& name : store_.SubKeyNames(currentPath_)) list.Add(std::move(name));
}

void TL0Registry::GetValueNames(TStringList& list) {
    list.Clear();
    if (!open_) return;
    for (std::string& name : store_.ValueNames(currentPath_)) list.Add(std::move(name));
}

bool TL0Registry::HasSubKeys() { return open_ && !store_.SubKeyNames(currentPath_).empty(); }

void TL0Registry::MoveKey(std::string_view oldName, std::string_view newName, bool deleteOld) {
    store_.MoveKey(Resolve(oldName), Resolve(newName), deleteOld);
}

bool TL0Registry::ValueExists(std::string_view name) { return open_ && store_.ValueExists(currentPath_, name); }

bool TL0Registry::DeleteValue(std::string_view name) { return open_ && store_.DeleteValue(currentPath_, name); }

std::string TL0Registry::ReadString(std::string_view name) {
    // No open key reads as an empty string, just like a missing value. ReadInteger raises in both
    // cases, as there is no number that could stand for "missing".
    if (!open_) return {};
    const std::optional<TqsRegistryValue> value = store_.ReadValue(currentPath_, name);
    if (!value) return {};
    if (value->kind != TqsRegistryValueKind::String)
        throw ERegistryException("Invalid data type for " + Quoted(name));
    return value->text;
}

std::int32_t TL0Registry::ReadInteger(std::string_view name) {
    const std::optional<TqsRegistryValue> value =
        open_ ? store_.ReadValue(currentPath_, name) : std::optional<TqsRegistryValue>();
    if (!value) throw ERegistryException("Failed to get data for " + Quoted(name));
    if (value->kind != TqsRegistryValueKind::Integer)
        throw ERegistryException("Invalid data type for " + Quoted(name));
    return value->number;
}

void TL0Registry::WriteString(std::string_view name, std::string_view value) {
    // No open key and a write the store refuses raise the same exception, so the message does not
    // tell them apart.
    if (!open_ || !store_.WriteString(currentPath_, name, value))
        throw ERegistryException("Failed to set data for " + Quoted(name));
}

void TL0Registry::WriteInteger(std::string_view name, std::int32_t value) {
    if (!open_ || !store_.WriteInteger(currentPath_, name, value))
        throw ERegistryException("Failed to set data for " + Quoted(name));
}

// ---- TL1Registry ----

void TL1Registry::OpenKeyOrRaise(std::string_view key, bool canCreate) {
    if (OpenKey(key, canCreate)) return;
    // ClassName is virtual, so the error names the class of the actual object.
    RaiseUnexpectedError(ClassName() + ".OpenKey_E",
                         "Couldn't open key: " + std::string(key) + (canCreate ? ", even though allowed to create!" : ""));
}

std::string TL1Registry::ReadStringDef(std::string_view name, const std::string& defaultValue) {
    // The default covers a missing value or a closed key. A value of the other kind still raises
    // in ReadString, and the Boolean and integer versions behave alike.
    return ValueExists(name) ? ReadString(name) : defaultValue;
}

bool TL1Registry::ReadBoolDef(std::string_view name, bool defaultValue) {
    return ValueExists(name) ? ReadBool(name) : defaultValue;
}

std::int32_t TL1Registry::ReadIntegerDef(std::string_view name, std::int32_t defaultValue) {
    return ValueExists(name) ? ReadInteger(name) : defaultValue;
}

// ---- Routines ----

std::unique_ptr<TL1Registry> OpenRegistryKey(std::string_view key, bool canCreate) {
    // The new object has no open key, so the key is counted from the root of the shared store. The
    // caller owns the result.
    auto registry = std::make_unique<TL1Registry>();
    if (!registry->OpenKey(key, canCreate)) return nullptr;
    return registry;
}

bool RegistryKeyExists(std::string_view key) { return OpenRegistryKey(key, false) != nullptr; }

void MoveRegistryStringValue(std::string_view sourceKey, std::string_view sourceName, std::string_view targetKey,
                             std::string_view targetName, bool deleteSource) {
    // Opened without permission to create, so asking for a missing source does not leave an empty
    // key behind.
    const std::unique_ptr<TL1Registry> source = OpenRegistryKey(sourceKey, false);
    if (!source || !source->ValueExists(sourceName)) return;
    const std::string value = source->ReadString(sourceName);
    // An empty string skips the target altogether: the key is not created and a value already
    // there is kept.
    if (!value.empty())
        if (const std::unique_ptr<TL1Registry> target = OpenRegistryKey(targetKey, true))
            target->WriteString(targetName, value);
    // Deleting comes last, so a write that raises leaves the source value in place.
    if (deleteSource) source->DeleteValue(sourceName);
}

void MoveRegistryBoolValue(std::string_view sourceKey, std::string_view sourceName, std::string_view targetKey,
                           std::string_view targetName, bool deleteSource) {
    const std::unique_ptr<TL1Registry> source = OpenRegistryKey(sourceKey, false);
    if (!source || !source->ValueExists(sourceName)) return;
    // Raises for a value stored as a string, before anything has changed. Any number but 0 reads
    // as true and is written as 1, so a stored 5 arrives as 1.
    const bool value = source->ReadBool(sourceName);
    if (const std::unique_ptr<TL1Registry> target = OpenRegistryKey(targetKey, true))
        target->WriteBool(targetName, value);
    if (deleteSource) source->DeleteValue(sourceName);
}

// The store's key move carries the whole subtree, so the subkeys need no
// depth-first pass of their own.
void MoveRegistryKey(std::string_view oldKey, std::string_view newKey, bool deleteOld) {
    // No key is opened on this object, so both paths are counted from the root, with or without a
    // leading backslash.
    TL1Registry registry;
    registry.MoveKey(WithoutTrailingBackslash(oldKey), WithoutTrailingBackslash(newKey), deleteOld);
}

}  // namespace vessaro
