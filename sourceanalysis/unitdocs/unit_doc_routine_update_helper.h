#pragma once
// Matching the routine or method items of a unit-doc container against the
// overloads of the source: the existing items, found by their Name and by
// their Name "#" Params key.

#include <string>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TSGML_element;

class TqsVessaroDocFileUpdater_RoutineAndMethodUpdateHelper : public TObject {
public:
    // Collects the item elements (children of that name) of the container
    // and marks each of them Exists="false"; whichever the source still has
    // loses the mark again when it is matched.
    void CollectAndMarkItems(TSGML_element& container, const std::string& itemName);

    // The first collected item of that key; null when none.
    TSGML_element* FindByKey(const std::string& name, const std::string& params) const;
    // The first collected item of that name; null when none.
    TSGML_element* FindByName(const std::string& name) const;

    TSGML_element* Container() const { return container_; }
    const std::string& ItemName() const { return itemName_; }

    static std::string Key(const std::string& name, const std::string& params) { return name + "#" + params; }

private:
    TSGML_element* container_ = nullptr;
    std::string itemName_;
    // Unsorted, in document order; the objects are the item elements.
    TStringList byName_;
    TStringList byKey_;
};

}  // namespace vessaro
