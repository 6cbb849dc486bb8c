#include "framework/framework_registration.h"

namespace vessaro {

void RegisterFrameworkComponents(IQ4XStandardComponentFactory& factory) {
    // The framework's package loaders, resource loaders, actions and services
    // register here as they are built.
    (void)factory;
}

}  // namespace vessaro
