// Registers what the help output offers the registry, in this order.

#include "output/output_registration.h"

#include "output/categorytasks/category_tasks.h"
#include "output/contents/toc_writer_registration.h"
#include "output/markers/templates_schema.h"
#include "output/tasks/main_build_tasks.h"
#include "output/topics/link_translator_registration.h"
#include "output/toclinks/toc_link_generators.h"

namespace vessaro {

// One factory goes through the registrations in turn. Nothing here catches or undoes, so a call
// that throws leaves the earlier registrations made and the later ones missing.
void RegisterOutputComponents(IQ4XStandardComponentFactory& factory) {
    RegisterLinkTranslators(factory);
    RegisterTemplatesSchema(factory);
    RegisterCategoryTasks(factory);
    RegisterTOCLinkGenerators(factory);
    RegisterTocWriters(factory);
    RegisterMainBuildTasks(factory);
}

}  // namespace vessaro
