#pragma once
// A readable listing of a style library: its name and version, each vertex
// style with its items and fields, each edge style with its text boxes.

#include <string>

#include "browser/diagramkit/styles/style_library.h"

namespace vessaro {

std::string ListStyleLibrary(const TDCStyleLibrary& library);

}  // namespace vessaro
