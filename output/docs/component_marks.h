#pragma once
// Marking the classes that have a component image as components. The mark
// is a tag added to the class's documentation, which a Delphi model filled
// beside the build reads meanwhile.

#include <functional>
#include <string>

namespace vessaro {

class IQ4RUnitStructure;

// Asks imageUsed of each standard class of the structure, in its order, and
// gives those it answers true for a Component tag. Before the first tag is
// added, a Delphi model still being filled beside is waited for (its
// failure raised): the fill reads the classes' tags.
void MarkClassesWithImagesAsComponents(IQ4RUnitStructure& structure,
                                       const std::function<bool(const std::string&)>& imageUsed);

}  // namespace vessaro
