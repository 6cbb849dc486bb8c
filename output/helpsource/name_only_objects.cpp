// The queries of the name-only objects.

#include "output/helpsource/name_only_objects.h"

namespace vessaro {

// Text queries that read the fields when asked, so they output what the setters stored last.
TqsTemplatoLanguage_NameOnlyObject::TqsTemplatoLanguage_NameOnlyObject() {
    RegisterTextQuery("Name", [this] { Output(name_); });
    SortMembers();
}

TqsTemplatoLanguage_NameOnlyObject_Unit::TqsTemplatoLanguage_NameOnlyObject_Unit() {
    RegisterTextQuery("UsesList", [this] { Output(usesList_); });
    RegisterTextQuery("UsedByList", [this] { Output(usedByList_); });
    // The base constructor sorted before these two were added.
    SortMembers();
}

}  // namespace vessaro
