#pragma once
// The object model's registrations: the "OCL" factories, the object-models
// service, the five relation types and the loader of ObjectModel files.

namespace vessaro {

class IQ4XStandardComponentFactory;

void RegisterObjectModelComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
