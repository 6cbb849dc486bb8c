#pragma once
// The browser's one lasting setting, the column width of its lists, kept in
// the per-user registry store under the browser's key, section "Settings".

#include <cstdint>

namespace vessaro {

class TqsRegistryStore;

inline constexpr const char* kBrowserRegistryKey = "\\Software\\Orvikdata\\VessaroBrowser\\1.0";
inline constexpr std::int32_t kDefaultColumnWidth = 150;
// What a width of 0 or less, or a text that is no integer, is taken as.
inline constexpr std::int32_t kFallbackColumnWidth = 100;

// A usable column width: above 0, else the fallback.
std::int32_t UsableColumnWidth(std::int64_t width);

class TVessaroBrowserSettings {
public:
    // Reads the store at once; the store is not owned and must outlive this.
    explicit TVessaroBrowserSettings(TqsRegistryStore& store);
    // Writes the setting back.
    virtual ~TVessaroBrowserSettings();
    TVessaroBrowserSettings(const TVessaroBrowserSettings&) = delete;
    TVessaroBrowserSettings& operator=(const TVessaroBrowserSettings&) = delete;

    // "ColumnWidth", 150 when the store has none; a stored value of 0 or
    // less, or one that is no integer, reads as 100.
    virtual void Load();
    virtual void Save();

    std::int32_t ColumnWidth = kDefaultColumnWidth;

private:
    TqsRegistryStore& store_;
};

}  // namespace vessaro
