#pragma once
// Objects that carry only a name while a list is enumerated; the unit's
// also carries the texts of its uses and used-by lists while its
// dependency topic is written.

#include <string>

#include "output/helpsource/q4r_object.h"

namespace vessaro {

class TqsTemplatoLanguage_NameOnlyObject : public TqsTemplatoLanguage_Q4RObject {
public:
    // "Name" outputs the name.
    TqsTemplatoLanguage_NameOnlyObject();

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

class TqsTemplatoLanguage_NameOnlyObject_Unit : public TqsTemplatoLanguage_NameOnlyObject {
public:
    // Adds "UsesList" and "UsedByList".
    TqsTemplatoLanguage_NameOnlyObject_Unit();

    void SetUsesList(std::string text) { usesList_ = std::move(text); }
    void SetUsedByList(std::string text) { usedByList_ = std::move(text); }
    const std::string& GetUsesList() const { return usesList_; }
    const std::string& GetUsedByList() const { return usedByList_; }

private:
    std::string usesList_;
    std::string usedByList_;
};

}  // namespace vessaro
