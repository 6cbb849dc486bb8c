#pragma once
// The object model's registrations: the "OCL" factories (more follow as the
// object model grows).

namespace vessaro {

class IQ4XStandardComponentFactory;

void RegisterObjectModelComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
