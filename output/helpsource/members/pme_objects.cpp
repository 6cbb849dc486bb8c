// The queries of the member lists' fragment objects.

#include "output/helpsource/members/pme_objects.h"

namespace vessaro {

TqsTemplatoLanguage_PMEOwner::TqsTemplatoLanguage_PMEOwner() {
    RegisterTextQuery("UnitName", [this] { Output(unitName_); });
    SortMembers();
}

// Sets both values in one call, so that a name is not left paired with the unit of the section
// before.
void TqsTemplatoLanguage_PMEOwner::SetOwner(const std::string& name, const std::string& unitName) {
    SetName(name);
    unitName_ = unitName;
}

TqsTemplatoLanguage_PMEItem::TqsTemplatoLanguage_PMEItem() {
    RegisterTextQuery("UnitName", [this] { Output(unitName_); });
    // Both owner queries read the same field, so either name works whether the owner is a class or
    // an interface.
    RegisterTextQuery("ClassName", [this] { Output(ownerName_); });
    RegisterTextQuery("InterfaceName", [this] { Output(ownerName_); });
    // At most one of the four visibility queries is true: code 2 answers only IsPublic, and a code
    // above 3 answers none of them.
    RegisterBooleanQuery("IsPrivate", [this] { return visibility_ == 0; });
    RegisterBooleanQuery("IsProtected", [this] { return visibility_ == 1; });
    RegisterBooleanQuery("IsPublic", [this] { return visibility_ == 2; });
    RegisterBooleanQuery("IsPublished", [this] { return visibility_ == 3; });
    RegisterTextQuery("Summary", [this] { Output(summary_); });
    RegisterBooleanQuery("HasSummary", [this] { return !summary_.empty(); });
    SortMembers();
}

void TqsTemplatoLanguage_PMEItem::SetItem(const std::string& unitName, const std::string& ownerName,
                                          const std::string& memberName, std::uint8_t visibility) {
    unitName_ = unitName;
    ownerName_ = ownerName;
    SetName(memberName);
    visibility_ = visibility;
    // Keeps the summary of the previous member out of this entry. SetSummary therefore has to be
    // called after SetItem, or its text is lost.
    summary_.clear();
}

TqsTemplatoLanguage_PMEProperty::TqsTemplatoLanguage_PMEProperty() {
    // Reads the public field at the time of the query. SetItem does not reset it, so it has to be
    // assigned for each property or the previous one's value remains.
    RegisterBooleanQuery("IsReadOnly", [this] { return IsReadOnly; });
    SortMembers();
}

TqsTemplatoLanguage_PMEMethod::TqsTemplatoLanguage_PMEMethod() {
    // These five flags also survive SetItem and have to be assigned afresh for each method.
    RegisterBooleanQuery("IsAbstract", [this] { return IsAbstract; });
    RegisterBooleanQuery("IsVirtual", [this] { return IsVirtual; });
    RegisterBooleanQuery("IsDynamic", [this] { return IsDynamic; });
    RegisterBooleanQuery("IsOverride", [this] { return IsOverride; });
    RegisterBooleanQuery("IsMessage", [this] { return IsMessage; });
    SortMembers();
}

}  // namespace vessaro
