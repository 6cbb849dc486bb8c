#pragma once
// The named text values handed to image readers and writers ("BitsPerPixel",
// "Monochrome"): a reader records what it found, a writer reads its target.

#include <string>
#include <utility>
#include <vector>

#include "framework/application/image_addins.h"

namespace vessaro {

class TqsImageParameters final : public TInterfacedObject, public virtual ImageProperties {
public:
    // Replaces the value of an entry of that name (case ignored), else appends.
    void AddNew(const std::string& name, const std::string& value, bool isLong) override;
    bool Contains(const std::string& name) override;
    std::string GetValueDef(const std::string& name, const std::string& defaultValue) override;
    void Clear() { values_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace vessaro
