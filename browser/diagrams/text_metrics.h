#pragma once
// How the diagram layout measures a name: its text width and height in the
// drawing's units. The fixed metrics serve tests and the tool.

#include <cstdint>
#include <string_view>

namespace vessaro {

class IDiagramTextMetrics {
public:
    virtual ~IDiagramTextMetrics() = default;
    virtual std::int64_t TextWidth(std::string_view text) const = 0;
    virtual std::int64_t TextHeight(std::string_view text) const = 0;
};

// 7 units a character (byte), 13 high.
class TFixedDiagramTextMetrics : public IDiagramTextMetrics {
public:
    std::int64_t TextWidth(std::string_view text) const override {
        return 7 * static_cast<std::int64_t>(text.size());
    }
    std::int64_t TextHeight(std::string_view) const override { return 13; }
};

}  // namespace vessaro
