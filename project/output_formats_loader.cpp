// Reading output formats and output engines from their resource files.

#include "project/output_formats_loader.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/trace.h"
#include "framework/actions/action_resource_images.h"
#include "framework/actions/info_node_trees.h"
#include "framework/components/component_interfaces.h"
#include "project/output_format_info.h"

namespace vessaro {

namespace {
// Turns resource elements into components of two categories, one for formats and one for engines,
// and attaches an info object to each component. An engine looks up its format by name at the
// moment it is processed, so the formats have to be loaded before the engines that use them.
// Engines also get a node class in the info-node system when there is one.
const char* const kUnit = "Q4R_OutputFormatsLoader";
}

TqsQ4XResourceLoader_OutputFormats::TqsQ4XResourceLoader_OutputFormats()
    : TQ4XXMLBasedResourceLoader("Q4ROutputFormats") {}

// Needs CurrentPackage to be set, as it leads to the application and is recorded with the
// components added.
void TqsQ4XResourceLoader_OutputFormats::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element && CurrentPackage, kUnit);
    const IntfPtr<IQ4XComponentCategory> formats =
        CurrentPackage->GetApplication()->FindOrAddCategory(kOutputFormatsCategory);
    element->IterateSubElementsNamed("OutputFormat", [&](TSGML_element* format, bool&) {
        const std::string name = format->GetAttributeValue("Name");
        // A name that is declared again reuses its component, which then gets a new info object.
        const IntfPtr<IQ4XComponent> component = formats->FindOrAddComponent(name, CurrentPackage.get());
        FillComponentFromElement(component.get(), format);
        int id = 0;
        // A missing or non-numeric ID becomes 0, which is none of the kEngineKind constants.
        if (!TryStrToInt(format->GetAttributeValue("ID"), id)) id = 0;
        const IntfPtr<IQ4ROutputFormatInfo> info(new TQ4ROutputFormatInfo(name, id));
        component->SetInfo(info);
        info->SetDBSchemaTemplateDirectory(format->GetAttributeValue("DBSchemaTemplateDirectory"));
        info->SetDBSchemaDefaultTemplate(format->GetAttributeValue("DBSchemaDefaultTemplate"));
        info->SetDelphiTemplateDirectory(format->GetAttributeValue("DelphiTemplateDirectory"));
        info->SetDelphiDefaultTemplate(format->GetAttributeValue("DelphiDefaultTemplate"));
        info->SetDefaultHyperlinkTranslator(format->GetAttributeValue("DefaultHyperlinkTranslator"));
        info->SetDefaultTOCWriter(format->GetAttributeValue("DefaultTOCWriter"));
    });
}

TqsQ4XResourceLoader_OutputEngines::TqsQ4XResourceLoader_OutputEngines()
    : TQ4XXMLBasedResourceLoader("Q4ROutputEngines") {}

void TqsQ4XResourceLoader_OutputEngines::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element && CurrentPackage, kUnit);
    IQ4XApplication* application = CurrentPackage->GetApplication();
    const IntfPtr<IqsQ4XImageList> images = FindSmallImageList();
    // Found or added, so the lookup below works even when no format was loaded; the engines then
    // end as unknown-format cases.
    const IntfPtr<IQ4XComponentCategory> formats = application->FindOrAddCategory(kOutputFormatsCategory);
    const IntfPtr<IQ4XComponentCategory> engines = application->FindOrAddCategory(kOutputEnginesCategory);
    element->IterateSubElementsNamed("OutputEngine", [&](TSGML_element* engine, bool&) {
        const std::string name = engine->GetAttributeValue("Name");
        // Added before the format is checked, so an engine with an unknown format still appears in
        // the category and can be listed.
        const IntfPtr<IQ4XComponent> component = engines->FindOrAddComponent(name, CurrentPackage.get());
        FillComponentFromElement(component.get(), engine);
        const std::string formatName = engine->GetAttributeValue("Format");
        const bool supportedByBrowser = StrToBooleanDef(engine->GetAttributeValue("SupportedByQ4RBrowser"), false);
        // Trimming makes a value of blanks empty, which GetSymbolLinkTranslator reports as
        // "standard".
        const std::string translator = TrimText(engine->GetAttributeValue("SymbolLinkTranslator"));

        const IntfPtr<IQ4XComponent> format = formats->FindComponent(formatName);
        if (!format) {
            TracepaneClient().WriteLine("Unknown output format: " + formatName +
                                        " for outputengine: " + component->GetName());
            // Leaves just this callback; the iteration goes on with the next engine, and this one
            // gets neither info nor node class.
            return;
        }
        const IntfPtr<IInterface> attached = format->GetInfo();
        // A format component is expected to carry its info by now, as the format loader attaches
        // it right after adding the component.
        QS_ASSERT(attached, kUnit);
        const IntfPtr<IQ4ROutputFormatInfo> formatInfo = Supports<IQ4ROutputFormatInfo>(attached.get());
        QS_ASSERT(formatInfo, kUnit);
        const std::string imageName = engine->GetAttributeValue("Image");
        // The constructor reads the format's ID here, so the engine's kind is fixed from this
        // point.
        component->SetInfo(IntfPtr<IQ4ROutputEngineInfo>(
            new TQ4ROutputEngineInfo(formatName, translator, supportedByBrowser, formatInfo, imageName)));

        const IntfPtr<IqsInfoNodeSystem> nodeSystem = TheInfoNodeSystem();
        // Without an info-node system the engine is still fully declared; just its node class is
        // left out.
        if (!nodeSystem) return;
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = nodeSystem->GetNodeClasses()->AddNew("outputengine." + name);
        // The image is optional: it is set when the engine names one and the small image list
        // exists.
        if (!imageName.empty() && images) nodeClass->GetRuntimeInfo()->SetImage(images->FindImage(imageName));
        nodeClass->SetHeader(component->GetName() + " Output Engine");
        nodeClass->SetDynamic(true);
    });
}

}  // namespace vessaro
