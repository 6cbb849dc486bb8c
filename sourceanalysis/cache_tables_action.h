#pragma once
// The simple action "showcachetables" of "SimpleActions/Debug": shows the
// cache window "Browse Cache Tables" (ShowCacheTablesDiagnostics).

#include "framework/components/component_factory.h"

namespace vessaro {

void RegisterCacheTablesAction(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
