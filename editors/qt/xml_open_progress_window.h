#pragma once
// The window a long open in the XML editor shows: "Opening NAME...", a
// progress bar and Cancel, modal, shown once the open has run half a second.
// Until it shows, only timers and painting run between reports, so no click
// reaches another window while a file is half open.

#include <memory>
#include <string>

#include "editors/xml/xml_open_progress.h"

namespace vessaro {

std::unique_ptr<XMLOpenProgress> MakeXMLOpenProgressWindow(const std::string& fileName);

}  // namespace vessaro
