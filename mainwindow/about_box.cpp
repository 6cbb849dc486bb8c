// The About box's version and address.

#include "mainwindow/about_box.h"

#ifndef VESSARO_VERSION
#define VESSARO_VERSION "1.0.0.0"
#endif

namespace vessaro {

std::string ProgramVersion() { return VESSARO_VERSION; }

std::string HomePageAddress() { return {}; }

}  // namespace vessaro
