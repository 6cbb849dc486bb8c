// Listing tagged values.

#include "browser/diagramkit/values/value_listing.h"

#include "browser/diagramkit/values/tagged_values.h"

namespace vessaro {

namespace {

// Lists nested deeper than this are indented no further: their lines give
// their level instead, so the listing grows with the file, not with the
// square of its nesting.
constexpr int kIndentedLevels = 32;

std::string Indent(int depth) {
    if (depth <= kIndentedLevels) return std::string(2 * static_cast<std::size_t>(depth), ' ');
    return std::string(2 * static_cast<std::size_t>(kIndentedLevels), ' ') + "[level " + std::to_string(depth) + "] ";
}

}  // namespace

void ListTaggedValues(std::string_view bytes, std::string& listing) {
    TDCValueReader reader(bytes);
    int depth = 0;
    while (!reader.AtEnd()) {
        const std::size_t at = reader.Position();
        const std::uint8_t tag = reader.NextTag();
        if (tag == kDCListEnd && depth > 0) --depth;
        std::string line = std::to_string(at) + " " + Indent(depth) + "tag " + std::to_string(tag) + " ";
        switch (tag) {
            case kDCListEnd:
                reader.ReadListEnd();
                line += "end of list";
                break;
            case kDCListStart:
                reader.ReadListBegin();
                line += "list";
                ++depth;
                break;
            case kDCInt8:
            case kDCInt16:
            case kDCInt32: line += "integer " + std::to_string(reader.ReadInteger()); break;
            case kDCString:
            case kDCLongString: line += "string \"" + reader.ReadString() + "\""; break;
            case kDCFalse:
            case kDCTrue: line += reader.ReadBoolean() ? "true" : "false"; break;
            default:
                throw EDCValueError("Unknown tag " + std::to_string(tag) + " at byte " + std::to_string(at));
        }
        listing += line + "\n";
    }
}

}  // namespace vessaro
