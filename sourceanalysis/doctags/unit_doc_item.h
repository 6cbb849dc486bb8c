#pragma once
// What the semantic model needs of a unit-documentation item to adopt its
// tags: its tag list, its sub-items by name and its overload items. The
// binary unit docs implement it.

#include <memory>
#include <string_view>

#include "sourceanalysis/doctags/javadoc_tags.h"

namespace vessaro {

// The item lists of a unit doc and of its classes and interfaces.
enum class UnitDocItemList : std::uint8_t {
    Classes,
    Interfaces,
    RoutineGroups,
    Types,
    Variables,
    Constants,
    ResourceStrings,
    Properties,
    MethodGroups,
    Events,
};

class UnitDocItem {
public:
    virtual ~UnitDocItem() = default;

    // The item's tag list, which the item gives up; null when it has none.
    virtual std::unique_ptr<TJavaDocTags> TakeTags() = 0;
    // The item of that name in one of its lists (binary search, ignoring
    // case); null when absent or when the item has no such list.
    virtual UnitDocItem* FindItem(UnitDocItemList list, std::string_view name) = 0;
    // Overload items of a method or routine group; 0 for other items.
    virtual int OverloadItemCount() const = 0;
    virtual UnitDocItem* GetOverloadItem(int index) = 0;
    // Without byParams the first overload item; with it the item whose
    // Params equal the text, else equal once white space is ignored; null
    // when none matches.
    virtual UnitDocItem* FindOverloadItem(std::string_view text, bool byParams) = 0;
};

}  // namespace vessaro
