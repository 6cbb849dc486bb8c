// Build records: any text either reads as a record or as none (never a
// crash), and a record read writes back as the same record.

#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "project/uptodate/build_record.h"

namespace vessaro::fuzz {

int BuildRecord(const std::uint8_t* data, std::size_t size) {
    const std::optional<vessaro::BuildRecord> record = ParseBuildRecord(std::string(AsText(data, size)));
    if (!record) return 0;
    const std::optional<std::string> text = BuildRecordText(*record);
    if (!text) Finding("a record read does not write back");
    const std::optional<vessaro::BuildRecord> again = ParseBuildRecord(*text);
    if (!again || again->request != record->request || again->entries != record->entries ||
        again->settings != record->settings)
        Finding("a record written does not read back the same");
    return 0;
}

}  // namespace vessaro::fuzz
