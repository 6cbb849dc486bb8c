#pragma once
// Plain texts of the project (its name and title, a schema's name) as the
// topic files' markup must hold them.

#include <string>
#include <string_view>

namespace vessaro {

// "&", "<", ">" and '"' as their entity references; the rest unchanged.
std::string EscapePlainTextForMarkup(std::string_view text);

}  // namespace vessaro
