// The browser's column-width setting in the registry store.

#include "browser/browser_settings.h"

#include <optional>
#include <string>

#include "foundation/base/int_conversion.h"
#include "platform/registry_store.h"

namespace vessaro {

namespace {

// Carries one column width between the program and the registry store. The constructor loads it,
// callers read and change ColumnWidth, and the destructor writes it back, so the store must still
// be alive then. Loaded numbers pass through UsableColumnWidth; the default for a missing value
// does not.
const std::string kSettingsKey = std::string(kBrowserRegistryKey) + "\\Settings";
constexpr const char* kColumnWidthValue = "ColumnWidth";

}  // namespace

std::int32_t UsableColumnWidth(std::int64_t width) {
    // The 64-bit argument lets a stored 5000000000 fall back to 100 before the narrowing cast
    // could cut it.
    return width > 0 && width <= INT32_MAX ? static_cast<std::int32_t>(width) : kFallbackColumnWidth;
}

TVessaroBrowserSettings::TVessaroBrowserSettings(TqsRegistryStore& store) : store_(store) { Load(); }

TVessaroBrowserSettings::~TVessaroBrowserSettings() {
    try {
        Save();
    } catch (...) {
        // A store that cannot be written loses the setting, not the program.
    }
}

void TVessaroBrowserSettings::Load() {
    const std::optional<TqsRegistryValue> stored = store_.ReadValue(kSettingsKey, kColumnWidthValue);
    if (!stored) {
        ColumnWidth = kDefaultColumnWidth;
        return;
    }
    if (stored->kind == TqsRegistryValueKind::Integer) {
        ColumnWidth = UsableColumnWidth(stored->number);
        return;
    }
    int number = 0;
    // The text "120" gives 120; "0" and "wide" both give 100.
    ColumnWidth = TryStrToInt(stored->text, number) ? UsableColumnWidth(number) : kFallbackColumnWidth;
}

void TVessaroBrowserSettings::Save() { store_.WriteInteger(kSettingsKey, kColumnWidthValue, ColumnWidth); }

}  // namespace vessaro
