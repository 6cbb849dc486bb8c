#pragma once
// Start-up registration of every subsystem's components, in a fixed order.

namespace vessaro {

// Calls each subsystem's registration function into TheComponentFactory(),
// lowest subsystem first. Registrations are made once per run; later calls
// do nothing.
void RegisterAllComponents();

}  // namespace vessaro
