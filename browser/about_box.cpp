// The browser's About box texts and the build's version.

#include "browser/about_box.h"

#ifndef VESSARO_VERSION
#define VESSARO_VERSION "1.0.0.0"
#endif

namespace vessaro {

std::string BrowserProgramVersion() { return VESSARO_VERSION; }

std::string BrowserHomePageAddress() { return {}; }

}  // namespace vessaro
