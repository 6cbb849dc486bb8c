// The link generators' registrations.

#include "framework/components/component_factory.h"
#include "output/toclinks/toc_link_generators.h"

namespace vessaro {

// Puts one new instance each of the overview, component and unit generators into the factory, all
// under the single category kTOCLinkGeneratorsCategory and told apart by name. The local lambda
// wraps each object in an interface pointer before handing it on.
void RegisterTOCLinkGenerators(IQ4XStandardComponentFactory& factory) {
    auto add = [&factory](const char* name, IInterface* instance, const char* description) {
        factory.RegisterInstanceWithInfo(kTOCLinkGeneratorsCategory, name, IntfPtr<IInterface>(instance), description,
                                         "", nullptr);
    };
    // The cast fixes IQ4RTocLinkGenerator as the base through which the object becomes an
    // IInterface.
    add("Overview", static_cast<IQ4RTocLinkGenerator*>(new TQ4RTocLinkGenerator_Overview),
        "Generates TOC link to Library Overview Topic");
    add("ComponentLinks", static_cast<IQ4RTocLinkGenerator*>(new TQ4RTocLinkGenerator_ComponentLinks),
        "Generates TOC links to components (and their properties etc) if any");
    add("UnitLinks", static_cast<IQ4RTocLinkGenerator*>(new TQ4RTocLinkGenerator_UnitLinks),
        "Generates TOC links to units");
}

}  // namespace vessaro
