/*
 * Keeps the colours in a vector in order of arrival, with two maps beside it that lead from a name
 * or from the components to a position in that vector. Named definitions and colours looked up by
 * components both enter through Add, which keeps the three in step. GetRTF walks the vector, so a
 * colour's index is its place in the written table.
 */
#include "output/rtf/help_color_table.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

// The spaces keep different colours apart: 1, 23, 4 and 12, 3, 4 would both give "1234" without
// them.
std::string ComponentKey(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue);
}

}  // namespace

// Equal components are no obstacle: a second name for 255 0 0 gets an entry and an index of its
// own, while GetOrAddColor goes on returning the first.
void TqsHelp_ColorTable::RegisterColorDef(const std::string& name, std::uint8_t red, std::uint8_t green,
                                          std::uint8_t blue) {
    const std::string context = "TqsHelp_ColorTable.RegisterColorDef";
    if (name.empty()) RaisePreconditionViolated(context, "Color in color definition (<ColorDef>) must have name");
    if (byName_.count(name)) RaisePreconditionViolated(context, "Color with name: " + name + " already registered");
    Add(name, red, green, blue);
}

int TqsHelp_ColorTable::GetColorIndex(const std::string& name) const {
    const TqsHelp_Color* color = FindColor(name);
    return color ? color->Index : -1;
}

// The pointer leads into the vector, so it holds only until the next colour is added or the table
// is cleared.
const TqsHelp_Color* TqsHelp_ColorTable::FindColor(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &colors_[static_cast<std::size_t>(found->second)];
}

int TqsHelp_ColorTable::GetOrAddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const auto found = byComponents_.find(ComponentKey(red, green, blue));
    if (found != byComponents_.end()) return found->second;
    return Add("", red, green, blue);
}

int TqsHelp_ColorTable::Add(const std::string& name, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const int index = Count();
    colors_.push_back({name, red, green, blue, index});
    byComponents_.emplace(ComponentKey(red, green, blue), index);  // keeps the first of equal components
    if (!name.empty()) byName_.emplace(name, index);
    return index;
}

void TqsHelp_ColorTable::Clear() {
    colors_.clear();
    byComponents_.clear();
    byName_.clear();
}

std::string TqsHelp_ColorTable::GetRTF() const {
    std::string rtf = "{\\colortbl";
    for (const TqsHelp_Color& color : colors_)
        rtf += "\\red" + std::to_string(color.Red) + "\\green" + std::to_string(color.Green) + "\\blue" +
               std::to_string(color.Blue) + ";";
    return rtf + "}";
}

}  // namespace vessaro
