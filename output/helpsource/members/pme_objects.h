#pragma once
// The data of the member lists' fragment templates: the class or interface
// whose section is written ("PMEClass", "PMEInterface") and the member of
// the entry being written ("PMEProperty", "PMEMethod", "PMEEvent").

#include <cstdint>
#include <string>

#include "output/helpsource/name_only_objects.h"

namespace vessaro {

// "Name" and "UnitName": the class or interface and the unit declaring it,
// so that a See element can name the unit of a name several units declare.
class TqsTemplatoLanguage_PMEOwner : public TqsTemplatoLanguage_NameOnlyObject {
public:
    TqsTemplatoLanguage_PMEOwner();
    void SetOwner(const std::string& name, const std::string& unitName);

private:
    std::string unitName_;
};

class TqsTemplatoLanguage_PMEClass : public TqsTemplatoLanguage_PMEOwner {
public:
    std::string ClassName() const override { return "TqsTemplatoLanguage_PMEClass"; }
};

class TqsTemplatoLanguage_PMEInterface : public TqsTemplatoLanguage_PMEOwner {
public:
    std::string ClassName() const override { return "TqsTemplatoLanguage_PMEInterface"; }
};

// "Name" is the member's name; "ClassName" and "InterfaceName" both its
// owner's, "UnitName" the unit declaring the owner; "IsPrivate" ...
// "IsPublished" the visibility codes 0 to 3; "Summary" and "HasSummary" the
// member's summary tag (help-source text as written), so that a list can
// show each member with it.
class TqsTemplatoLanguage_PMEItem : public TqsTemplatoLanguage_NameOnlyObject {
public:
    TqsTemplatoLanguage_PMEItem();

    // Clears the summary.
    void SetItem(const std::string& unitName, const std::string& ownerName, const std::string& memberName,
                 std::uint8_t visibility);
    void SetSummary(const std::string& summary) { summary_ = summary; }
    const std::string& GetOwnerName() const { return ownerName_; }
    std::uint8_t GetVisibility() const { return visibility_; }

private:
    std::string unitName_;
    std::string ownerName_;
    std::uint8_t visibility_ = 0;
    std::string summary_;
};

// Adds "IsReadOnly".
class TqsTemplatoLanguage_PMEProperty : public TqsTemplatoLanguage_PMEItem {
public:
    TqsTemplatoLanguage_PMEProperty();
    std::string ClassName() const override { return "TqsTemplatoLanguage_PMEProperty"; }

    bool IsReadOnly = false;
};

// Adds "IsAbstract", "IsVirtual", "IsDynamic", "IsOverride" and "IsMessage".
class TqsTemplatoLanguage_PMEMethod : public TqsTemplatoLanguage_PMEItem {
public:
    TqsTemplatoLanguage_PMEMethod();
    std::string ClassName() const override { return "TqsTemplatoLanguage_PMEMethod"; }

    bool IsAbstract = false;
    bool IsVirtual = false;
    bool IsDynamic = false;
    bool IsOverride = false;
    bool IsMessage = false;
};

class TqsTemplatoLanguage_PMEEvent : public TqsTemplatoLanguage_PMEItem {
public:
    std::string ClassName() const override { return "TqsTemplatoLanguage_PMEEvent"; }
};

}  // namespace vessaro
