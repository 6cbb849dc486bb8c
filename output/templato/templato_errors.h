#pragma once
// The error a run of templates raises when templates invoke each other
// deeper than the engine allows (a template that runs itself, for one).

#include "foundation/base/errors.h"

namespace vessaro {

class ETemplateNestingTooDeep : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

}  // namespace vessaro
