#pragma once
// The components of the source-analysis subsystem: the unit-doc schema; and
// the environment property "DatasetProvider" of the cache tables.

#include "framework/components/component_factory.h"

namespace vessaro {

void RegisterSourceAnalysisComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
