#pragma once
// The plain-RTF variant of the help-source converter: RTF for word
// processors rather than for the help compiler. Not available: making one
// tells the user so and stops the step silently.

#include "output/rtfconvert/help_source_converter.h"

namespace vessaro {

class TqsHelp_ToPlainRTFConverter : public TqsHelp_SGMLHelpSource {
public:
    // Shows the not-implemented notice, then raises the silent abort.
    TqsHelp_ToPlainRTFConverter();
};

}  // namespace vessaro
