#pragma once
// The error of element styling: a style template file or one of its
// required sections is missing, or a template asks for content out of place.

#include "foundation/base/errors.h"

namespace vessaro {

class EElementStylingError : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

}  // namespace vessaro
