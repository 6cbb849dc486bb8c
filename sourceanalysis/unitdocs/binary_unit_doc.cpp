// The items of binary unit docs: their lists, look-ups and tag queries.

#include "sourceanalysis/unitdocs/binary_unit_doc.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/name_search.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1BinaryUnitDoc";

// The item of that name in a sorted list; null when absent.
template <class T>
T* BisectItem(const TStringList& list, std::string_view name) {
    const int index = BisectNameList(&list, name);
    return index < 0 ? nullptr : ItemAt<T>(list, index);
}

// Some item of the list has tags of the type, its own or below it.
bool ListHasTagInTree(const TStringList& list, TJavaDocTagType type) {
    return AnyOf<TqsUnitDocItem>(&list, [type](const TqsUnitDocItem& item) {
        // HasTagInTree looks only below an item, so the item's own tags are asked for separately,
        // after the null test for an item without tags. A tag on one overload is thus found from
        // the unit doc by way of class, method group and overload.
        return (item.Tags() && item.Tags()->HasTag(type)) || item.HasTagInTree(type);
    });
}
}  // namespace

// ---------------------------------------------------------------- item

TqsUnitDocItem::TqsUnitDocItem() = default;
TqsUnitDocItem::~TqsUnitDocItem() = default;

// Makes the tag list on first use; the item keeps ownership. Until then Tags() is null, which the
// tag queries take as having no tags, so use Tags() for merely looking.
TJavaDocTags* TqsUnitDocItem::GetOrCreateTags() {
    if (!tags_) tags_ = std::make_unique<TJavaDocTags>();
    return tags_.get();
}

// Ownership goes to the caller. The item has no tags afterwards, so a second call gives null
// unless tags were added in between.
std::unique_ptr<TJavaDocTags> TqsUnitDocItem::TakeTags() { return std::move(tags_); }

bool TqsUnitDocItem::HasTagInTree(TJavaDocTagType) const { return false; }

// A plain item has no lists, so this and the two overload look-ups below answer with null.
// Classes, interfaces and the unit doc override this one, groups the other two.
UnitDocItem* TqsUnitDocItem::FindItem(UnitDocItemList, std::string_view) { return nullptr; }

UnitDocItem* TqsUnitDocItem::GetOverloadItem(int) { return nullptr; }

UnitDocItem* TqsUnitDocItem::FindOverloadItem(std::string_view, bool) { return nullptr; }

// ---------------------------------------------------------------- groups

TqsUnitDoc_MethodOrRoutineGroup::TqsUnitDoc_MethodOrRoutineGroup() : overloads_(NewOwnedNameList()) {}
TqsUnitDoc_MethodOrRoutineGroup::~TqsUnitDoc_MethodOrRoutineGroup() = default;

TqsUnitDocItem_MethodOrRoutine* TqsUnitDoc_MethodOrRoutineGroup::GetItem(int index) const {
    return ItemAt<TqsUnitDocItem_MethodOrRoutine>(*overloads_, index);
}

// Takes ownership and walks back from the end past every key that sorts after the new Params. With
// the keys A, B, B, C a further B is inserted at index 3. Params must be set before the call,
// because a later change would not move the item.
TqsUnitDocItem_MethodOrRoutine* TqsUnitDoc_MethodOrRoutineGroup::AddOverload(
    std::unique_ptr<TqsUnitDocItem_MethodOrRoutine> overload) {
    QS_ASSERT(overload != nullptr, kUnit);
    // After the overloads of the same key, so they keep the order they came in.
    int index = overloads_->Count();
    while (index > 0 && overloads_->Compare(overloads_->Strings(index - 1), overload->Params) > 0) --index;
    // Released because the list owns its items; the raw pointer is kept for the key and the
    // result.
    TqsUnitDocItem_MethodOrRoutine* added = overload.release();
    overloads_->Insert(index, added->Params, added);
    return added;
}

TqsUnitDocItem_MethodOrRoutine* TqsUnitDoc_MethodOrRoutineGroup::FindOverload(std::string_view text,
                                                                              bool byParams) const {
    // The text plays no part here. The first item is the lowest in the order of Params that
    // AddOverload keeps, not the first in the file.
    if (!byParams) return Count() > 0 ? GetItem(0) : nullptr;
    if (auto* item = BisectItem<TqsUnitDocItem_MethodOrRoutine>(*overloads_, text)) return item;
    // White space changes where a key sorts, so bisection cannot find a signature that differs
    // only in spacing; this takes a scan of all overloads.
    for (int i = 0; i < Count(); ++i)
        if (SameSignatureIgnoringWhiteSpace(GetItem(i)->Params, text)) return GetItem(i);
    return nullptr;
}

bool TqsUnitDoc_MethodOrRoutineGroup::HasTagInTree(TJavaDocTagType type) const {
    return ListHasTagInTree(*overloads_, type);
}

// ---------------------------------------------------------------- classes and interfaces

TqsUnitDoc_ClassOrInterface::TqsUnitDoc_ClassOrInterface()
    : properties_(NewOwnedNameList()), methodGroups_(NewOwnedNameList()), events_(NewOwnedNameList()) {}
TqsUnitDoc_ClassOrInterface::~TqsUnitDoc_ClassOrInterface() = default;

TqsUnitDoc_MethodGroup* TqsUnitDoc_ClassOrInterface::FindMethodGroup(std::string_view name) const {
    return BisectItem<TqsUnitDoc_MethodGroup>(*methodGroups_, name);
}

bool TqsUnitDoc_ClassOrInterface::HasTagInTree(TJavaDocTagType type) const {
    return ListHasTagInTree(*properties_, type) || ListHasTagInTree(*methodGroups_, type) ||
           ListHasTagInTree(*events_, type);
}

UnitDocItem* TqsUnitDoc_ClassOrInterface::FindItem(UnitDocItemList list, std::string_view name) {
    switch (list) {
        case UnitDocItemList::Properties: return BisectItem<TqsUnitDocItem>(*properties_, name);
        case UnitDocItemList::MethodGroups: return BisectItem<TqsUnitDocItem>(*methodGroups_, name);
        case UnitDocItemList::Events: return BisectItem<TqsUnitDocItem>(*events_, name);
        // Unit-level kinds such as Classes have no list in a class or interface.
        default: return nullptr;
    }
}

// Look-ups bisect, so the members must be in order before anyone searches them. The class and
// interface readers call this right after ReadFromElement.
void TqsUnitDoc_ClassOrInterface::SortMembers() {
    properties_->Sort();
    methodGroups_->Sort();
    events_->Sort();
}

// ---------------------------------------------------------------- unit doc

TqsBinaryUnitDoc::TqsBinaryUnitDoc()
    : classes_(NewOwnedNameList()),
      interfaces_(NewOwnedNameList()),
      routineGroups_(NewOwnedNameList()),
      types_(NewOwnedNameList()),
      variables_(NewOwnedNameList()),
      constants_(NewOwnedNameList()),
      resourceStrings_(NewOwnedNameList()) {}

TqsBinaryUnitDoc::~TqsBinaryUnitDoc() = default;

TqsUnitDoc_RoutineGroup* TqsBinaryUnitDoc::FindRoutineGroup(std::string_view name) const {
    return BisectItem<TqsUnitDoc_RoutineGroup>(*routineGroups_, name);
}

bool TqsBinaryUnitDoc::HasTagInTree(TJavaDocTagType type) const {
    // The unit doc's own tags are not looked at, as in the other overrides. The search stops at
    // the first list with a match.
    for (const TStringList* list : {routineGroups_.get(), classes_.get(), interfaces_.get(), types_.get(),
                                    variables_.get(), constants_.get(), resourceStrings_.get()})
        if (ListHasTagInTree(*list, type)) return true;
    return false;
}

UnitDocItem* TqsBinaryUnitDoc::FindItem(UnitDocItemList list, std::string_view name) {
    const TStringList* items = nullptr;
    switch (list) {
        case UnitDocItemList::Classes: items = classes_.get(); break;
        case UnitDocItemList::Interfaces: items = interfaces_.get(); break;
        case UnitDocItemList::RoutineGroups: items = routineGroups_.get(); break;
        case UnitDocItemList::Types: items = types_.get(); break;
        case UnitDocItemList::Variables: items = variables_.get(); break;
        case UnitDocItemList::Constants: items = constants_.get(); break;
        case UnitDocItemList::ResourceStrings: items = resourceStrings_.get(); break;
        // Member kinds such as Properties have no list at unit level; leaving here also keeps the
        // null items pointer from being dereferenced below.
        default: return nullptr;
    }
    // The lists hold different item classes, and TqsUnitDocItem is the base they share, so one
    // cast serves them all.
    return BisectItem<TqsUnitDocItem>(*items, name);
}

}  // namespace vessaro
