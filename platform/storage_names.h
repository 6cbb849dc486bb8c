#pragma once
// Item names longer than a compound file's 31-character element names: a
// storage may hold the stream "_sys__SubItemsList", a list of long names each
// with the suffix that makes its short element name.

#include <string>
#include <string_view>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "foundation/persistence/persistent_object.h"

namespace vessaro {

class TqsStorage;
class TL1UniqueStringGenerator;

inline constexpr const char* kSubItemsListStreamName = "_sys__SubItemsList";

class TqsStorage_SubItemName_MappingValue : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsStorage_SubItemName_MappingValue";

    TqsStorage_SubItemName_MappingValue() = default;
    TqsStorage_SubItemName_MappingValue(std::string longName, std::string suffix)
        : TqsNamedPersistentObject(std::move(longName)), suffix_(std::move(suffix)) {}

    std::string_view ClassName() const override { return kClassName; }
    const std::string& Suffix() const { return suffix_; }
    // The name, then the suffix, as short strings.
    void ReadWrite(IqsFiler& filer) override;
    // The first 30 - length(suffix) characters of the long name, "~" and the
    // suffix.
    std::string GetStorageName() const;

private:
    std::string suffix_;
};

class TqsStorage_SubItemNames_Server : public TObject {
public:
    TqsStorage_SubItemNames_Server() = default;
    ~TqsStorage_SubItemNames_Server() override;

    // Replaces the list by the storage's mapping list, when it has one.
    void LoadFrom(TqsStorage* storage);
    // Loads on first use.
    std::string MapName(TqsStorage* storage, const std::string& longName);
    // A name of at most 31 characters is its own element name; a longer one
    // maps through the list (empty when the list does not hold it).
    std::string MapLoadedName(const std::string& longName) const;

    bool Loaded() const { return loaded_; }
    bool Modified() const { return modified_; }
    const TStringList& Names() const { return names_; }

private:
    void FreeNames();

    TStringList names_;
    bool loaded_ = false;
    bool modified_ = false;
};

// The generator that makes suffixes, one for the process.
TL1UniqueStringGenerator& SubItemNameSuffixGenerator();

}  // namespace vessaro
