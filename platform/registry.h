#pragma once
// Registry access over the per-user store: the class library's registry
// class (TL0Registry), the system's extension of it and the routines that
// open keys and move values.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/errors.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "platform/registry_store.h"

namespace vessaro {

class ERegistryException : public Exception {
    using Exception::Exception;
};

// Works on one open key at a time. A key that starts with "\" is counted
// from the root, any other from the open key (from the root when none is
// open). Booleans are stored as the integers 0 and 1.
class TL0Registry : public TObject {
public:
    TL0Registry();
    explicit TL0Registry(TqsRegistryStore& store);

    virtual std::string ClassName() const { return "TRegistry"; }
    TqsRegistryStore& Store() const { return store_; }

    // The open key's path from the root; empty for the root or none.
    const std::string& CurrentPath() const { return currentPath_; }
    bool HasOpenKey() const { return open_; }
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key) { return OpenKey(key, false); }
    void CloseKey();

    bool KeyExists(std::string_view key);
    bool CreateKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    // Subkeys and values of the open key; the lists are cleared first.
    void GetKeyNames(TStringList& list);
    void GetValueNames(TStringList& list);
    bool HasSubKeys();
    // Copies oldName's values and subkeys into newName (created or merged
    // into) and deletes oldName when asked; nothing when oldName is missing.
    void MoveKey(std::string_view oldName, std::string_view newName, bool deleteOld);

    bool ValueExists(std::string_view name);
    bool DeleteValue(std::string_view name);
    // A missing string reads as empty; the integer readers raise
    // ERegistryException for a missing value, and every reader for a value
    // of the other kind.
    std::string ReadString(std::string_view name);
    std::int32_t ReadInteger(std::string_view name);
    bool ReadBool(std::string_view name) { return ReadInteger(name) != 0; }
    // Raise ERegistryException when no key is open.
    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, std::int32_t value);
    void WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

protected:
    // The path from the root of a key given to this object.
    std::string Resolve(std::string_view key) const;

private:
    TqsRegistryStore& store_;
    std::string currentPath_;
    bool open_ = false;
};

class TL1Registry : public TL0Registry {
public:
    using TL0Registry::TL0Registry;

    std::string ClassName() const override { return "TL1Registry"; }
    // Raises RaiseUnexpectedError when the key cannot be opened.
    void OpenKeyOrRaise(std::string_view key, bool canCreate);
    // The value when it exists, else the default.
    std::string ReadStringDef(std::string_view name, const std::string& defaultValue);
    bool ReadBoolDef(std::string_view name, bool defaultValue);
    std::int32_t ReadIntegerDef(std::string_view name, std::int32_t defaultValue);
};

// All keys below are counted from the current user's root.

// A registry opened on the key, or nullptr when it cannot be opened (or,
// when allowed, created).
std::unique_ptr<TL1Registry> OpenRegistryKey(std::string_view key, bool canCreate);
bool RegistryKeyExists(std::string_view key);
// When the source holds the value: a non-empty string is written to the
// target (created when needed), and with deleteSource the source value goes
// (also when it was empty). Nothing happens when the source is missing.
void MoveRegistryStringValue(std::string_view sourceKey, std::string_view sourceName, std::string_view targetKey,
                             std::string_view targetName, bool deleteSource);
// The same for a Boolean, which is copied whatever its value.
void MoveRegistryBoolValue(std::string_view sourceKey, std::string_view sourceName, std::string_view targetKey,
                           std::string_view targetName, bool deleteSource);
// Moves the key with its whole subtree; trailing "\" of both paths do not
// matter. Nothing happens when the old key is missing.
void MoveRegistryKey(std::string_view oldKey, std::string_view newKey, bool deleteOld);

}  // namespace vessaro
