#pragma once
// The help output's registrations: link translators and built-in schemas.

namespace vessaro {

class IQ4XStandardComponentFactory;

void RegisterOutputComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
