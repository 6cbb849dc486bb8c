#pragma once
// The See-tag commands' connection to the main program's automation object
// over the session bus: the framework's bus client, made once and kept.

#include <memory>
#include <string>

#include "browser/see_tags.h"

namespace vessaro {

// A connection over the session bus to whoever holds busName.
std::unique_ptr<IAutomationConnection> MakeBusAutomationConnection(const std::string& busName);

}  // namespace vessaro
