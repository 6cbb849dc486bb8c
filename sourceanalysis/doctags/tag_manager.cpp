/*
 * Keeps the vocabulary of @-tags in two string lists that share the same definition objects. One
 * list is indexed by type code and owns the definitions; the other maps base names and aliases to
 * them and only borrows. A base tag has to be registered before its aliases, because an alias is
 * resolved to a definition at registration time. The look-ups return pointers into this registry,
 * valid as long as the manager lives.
 */
#include "sourceanalysis/doctags/tag_manager.h"

#include <string>

#include "foundation/base/errors.h"
#include "foundation/base/owned_lists.h"

namespace vessaro {

namespace {

// Doubles apostrophes inside the text, so it's is shown as 'it''s'.
std::string Quoted(std::string_view text) {
    std::string result = "'";
    for (char c : text) {
        result += c;
        if (c == '\'') result += '\'';
    }
    return result + "'";
}

}  // namespace

// Frees through baseNames_ only. The entries of allNames_ point at the same definitions and would
// be freed twice.
TJavaDocTagManager::~TJavaDocTagManager() { FreeObjectsAndClearStrings(&baseNames_); }

void TJavaDocTagManager::RegisterTag(std::string_view name, TJavaDocTagType type, std::int32_t maxArity) {
    // The type code is the position in baseNames_, so that list must stay unsorted. Registering
    // code 5 in an empty list first pads it to six entries; a padded entry has a name slot but no
    // definition.
    const int index = static_cast<int>(type);
    TJavaDocTagDef* def =
        index < baseNames_.Count() ? static_cast<TJavaDocTagDef*>(baseNames_.Objects(index)) : nullptr;
    // Only the arity is compared. The same type under a second name passes: its slot takes the new
    // name, and the old name stays in allNames_.
    if (def && def->MaxArity != maxArity)
        throw Exception("Base tag " + std::string(name) +
                        " already registered with another i_tagType or maxArity (probably a bug related to the "
                        "registration of @-tags)");
    while (baseNames_.Count() <= index) baseNames_.Add("");
    // An equal definition is kept, so the names already pointing at it stay valid.
    if (!def) {
        def = new TJavaDocTagDef(type, maxArity);
        // Ownership passes to baseNames_ here, before the name list borrows the pointer.
        baseNames_.SetObject(index, def);
    }
    baseNames_.SetString(index, std::string(name));
    allNames_.Add(std::string(name), def);
}

void TJavaDocTagManager::RegisterAlias(std::string_view alias, std::string_view baseName) {
    // Searches base names only, so an alias cannot be the target of another alias: "Assumes" would
    // raise, "Precondition" works.
    TJavaDocTagDef* def = FindBaseTag(baseName);
    if (!def)
        throw Exception("Base tag " + Quoted(baseName) + " not registered. (Trying to register alias " +
                        Quoted(alias) + " for this base tag.");
    allNames_.Add(std::string(alias), def);
}

void TJavaDocTagManager::RegisterAliases(std::initializer_list<std::string_view> aliases,
                                         std::string_view baseName) {
    for (std::string_view alias : aliases) RegisterAlias(alias, baseName);
}

void TJavaDocTagManager::RegisterStandardTags() {
    using T = TJavaDocTagType;
    RegisterTag("Untagged", T::UntaggedText, 1);
    RegisterTag("Summary", T::Summary, 1);
    RegisterTag("Desc", T::Desc, 1);
    RegisterTag("Author", T::Author, 1);
    RegisterTag("Param", T::Param, 2);
    RegisterTag("Precondition", T::Precondition, 1);
    RegisterAlias("Assumes", "Precondition");
    RegisterTag("Postcondition", T::Postcondition, 1);
    RegisterAlias("Guarantees", "Postcondition");
    RegisterTag("Deprecated", T::Deprecated, 1);
    RegisterTag("Exception", T::Exception, 2);
    RegisterAliases({"Throws", "Raises"}, "Exception");
    RegisterTag("Returns", T::Result, 1);
    RegisterAliases({"Result", "Return"}, "Returns");
    RegisterTag("Enum", T::Enum, 2);
    // Only the name list is sorted; sorting baseNames_ would break its indexing by code.
    allNames_.SetSorted(true);

    RegisterTag("Component", T::Component, 0);
    RegisterTag("Bug", T::Bug, 1);
    RegisterTag("Event", T::Event, 0);
    RegisterTag("Example", T::Example, 1);
    RegisterTag("Todo", T::Todo, 1);
    RegisterTag("Modifies", T::Modifies, 2);
    RegisterTag("SeeAlso", T::SeeAlso, 1);
    // Repeats an earlier registration with the same arity, which keeps the definition that
    // "Assumes" already points at. Changing the arity in just one of the two places would raise.
    RegisterTag("Precondition", T::Precondition, 1);
    RegisterAlias("Pre", "Precondition");
    RegisterTag("Postcondition", T::Postcondition, 1);
    RegisterAlias("Post", "Postcondition");
    RegisterTag("Invariant", T::Invariant, 1);
    RegisterTag("Category", T::Category, 1);
    RegisterAlias("Cat", "Category");
    RegisterTag("ReqProps", T::ReqProps, 1);
    RegisterTag("ReqEvents", T::ReqEvents, 1);
    RegisterTag("CPP", T::CPP, 1);
    RegisterAliases({"RequiredProperties", "ReqProperties"}, "ReqProps");
    RegisterAlias("RequiredEvents", "ReqEvents");
    RegisterTag("CustomID", T::CustomID, 1);
    RegisterTag("Hide", T::Hide, 0);
    RegisterAlias("Exclude", "Hide");
    allNames_.Sort();
}

// Does not see aliases: "Returns" is found, "Result" is not, although FindTagByName finds both.
TJavaDocTagDef* TJavaDocTagManager::FindBaseTag(std::string_view name) const {
    const int index = baseNames_.IndexOf(name);
    return index < 0 ? nullptr : static_cast<TJavaDocTagDef*>(baseNames_.Objects(index));
}

TJavaDocTagDef* TJavaDocTagManager::FindTagByName(std::string_view name) const {
    const int index = allNames_.IndexOf(name);
    return index < 0 ? nullptr : static_cast<TJavaDocTagDef*>(allNames_.Objects(index));
}

TJavaDocTagDef* TJavaDocTagManager::GetTagDef(TJavaDocTagType type) const {
    // The modulo folds code 130 onto slot 2. A slot that was only padded gives null, as does an
    // index past the end.
    const int index = static_cast<int>(type) % 128;
    return index < baseNames_.Count() ? static_cast<TJavaDocTagDef*>(baseNames_.Objects(index)) : nullptr;
}

// Passes on the type only; the caller owns the new tag and fills in the rest.
std::unique_ptr<TJavaDocTag> TJavaDocTagManager::CreateTag(const TJavaDocTagDef& def) const {
    return std::make_unique<TJavaDocTag>(def.TagType);
}

}  // namespace vessaro
