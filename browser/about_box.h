#pragma once
// What the browser's About box shows: the product, its maker and the
// build's version, the same version the main program's About box shows.
// The project has no web address, so the box links nowhere.

#include <string>

namespace vessaro {

inline constexpr const char* kBrowserAboutCaption = "About Vessaro Browser";
inline constexpr const char* kBrowserAboutTitle = "Vessaro Browser 1.0";
inline constexpr const char* kBrowserMakerName = "Orvikdata";
inline constexpr const char* kBrowserHomePageHint = "Click to visit our home page!";

// Four numbers joined by dots (VESSARO_VERSION of the build).
std::string BrowserProgramVersion();
// Empty: the address label stays hidden and a click opens nothing.
std::string BrowserHomePageAddress();

}  // namespace vessaro
