#pragma once
// The errors a run of templates raises: templates that invoke each other
// deeper than the engine allows (a template that runs itself, for one), a
// run that writes or works more than its limit allows, and a template a step
// needs that the template file does not hold.

#include "foundation/base/errors.h"

namespace vessaro {

class ETemplateNestingTooDeep : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

// One run of a template wrote or worked more than the engine's run limit.
class ETemplateRunTooLarge : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

class ETemplateMissing : public E_Orvikdata {
    using E_Orvikdata::E_Orvikdata;
};

}  // namespace vessaro
