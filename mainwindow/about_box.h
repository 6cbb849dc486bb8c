#pragma once
// What the About box shows: the product, its maker and the build's version.
// The program has no web address, so the box links nowhere.

#include <string>

namespace vessaro {

inline constexpr const char* kAboutCaption = "About Vessaro";
inline constexpr const char* kAboutTitle = "Vessaro 1.0";
inline constexpr const char* kMakerName = "Orvikdata";
// Bound while the box shows; it does nothing.
inline constexpr const char* kAboutHotKey = "Ctrl+Shift+F8";

// The build's version: four numbers joined by dots (VESSARO_VERSION of the
// build, see mainwindow/CMakeLists.txt).
std::string ProgramVersion();
// The home page the box's label and picture would open; empty, so both
// stay hidden.
std::string HomePageAddress();

}  // namespace vessaro
