#pragma once
// The error of the HTML builders: a page template file or one of its
// required sections is missing, or the output cannot build HTML.

#include "foundation/base/errors.h"

namespace vessaro {

class EHTMLBuildError : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

}  // namespace vessaro
