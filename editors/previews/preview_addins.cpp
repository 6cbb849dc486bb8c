// The five preview-generator add-ins, their registration and the look-up by
// document type.

#include "editors/previews/preview_addins.h"

#include <functional>

#include "editors/previews/preview_generators.h"
#include "foundation/base/errors.h"
#include "framework/application/addins.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {

// Offers HTML preview generators by document type. QueueHTMLPreviewGenerators hands the
// registration service one registrator per type, each holding an add-in that wraps a factory. When
// Register is called, the registrator sets up the category and files its add-in there.
// FindHTMLPreviewGenerator later looks in that category for an add-in named like the document type
// and lets it build a generator, so the names in the entry table are the look-up keys.
const char* const kPreviewAddInsUnit = "QS_XMLEditor";
const char* const kPreviewVendor = "Orvikdata AS";

using PreviewFactory = std::function<IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(const std::string& templateFile)>;

class TqsHTMLPreviewGeneratorAddIn : public TqsAddInBase, public virtual IqsHTMLPreviewGeneratorAddIn {
public:
    TqsHTMLPreviewGeneratorAddIn(const char* guid, const std::string& name, PreviewFactory factory)
        : factory_(std::move(factory)) {
        SetInfo(TGUID::Parse(guid), name, name + " HTML Preview Generator", "", kPreviewVendor);
    }
    IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> CreatePreviewGenerator() override {
        // The template file name is asked for on each call and not kept, so a generator gets the
        // name that holds when it is created.
        return factory_(PreviewTemplateFileName());
    }

private:
    PreviewFactory factory_;
};

class TqsPreviewAddInRegistrator final : public TInterfacedObject, public virtual IqsAutoRegistrator {
public:
    explicit TqsPreviewAddInRegistrator(IntfPtr<IInterface> addIn) : addIn_(std::move(addIn)) {}
    void Register(IqsApplication* application, IqsAddInContainer* container) override {
        // The category has to be there before an add-in goes into it. Each registrator makes this
        // call, so the same category is registered once per add-in.
        RegisterPreviewGeneratorCategory(application->GetQ4XApplication().get());
        application->RegisterAddIn(container, kHTMLPreviewGeneratorsCategory, addIn_, false);
    }

private:
    IntfPtr<IInterface> addIn_;
};

// Wraps the concrete class in a common function type, so that unrelated generators fit into one
// table. Generator needs a constructor taking the template file name; each call creates a new
// object and returns it in an owning pointer.
template <class Generator>
PreviewFactory MakePreviewFactory() {
    return [](const std::string& templateFile) {
        return IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new Generator(templateFile));
    };
}

}  // namespace

void RegisterPreviewGeneratorCategory(IqsQ4XApplication* application) {
    QS_ASSERT(application, kPreviewAddInsUnit);
    application->RegisterAddInCategory(kHTMLPreviewGeneratorsCategory, "HTML PreviewGenerators",
                                       "Used in XML editors for generating HTML preview");
}

// Gives an empty pointer when there is no application, no category, no add-in of that name, or one
// that does not support the generator interface, so callers must test the result. Each successful
// call creates a new generator.
IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> FindHTMLPreviewGenerator(const std::string& docType) {
    IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    if (!app) return {};
    IntfPtr<IqsAddInCategories> categories = app->GetAddInCategories();
    IntfPtr<IqsAddInCategory> category = categories ? categories->FindByGUID(kHTMLPreviewGeneratorsCategory) : nullptr;
    if (!category) return {};
    IntfPtr<IqsAddIn> addIn = category->GetAddIns()->FindByName(docType);
    if (!addIn) return {};
    IntfPtr<IInterface> implementation = addIn->GetAddIn();
    IntfPtr<IqsHTMLPreviewGeneratorAddIn> generatorAddIn = Supports<IqsHTMLPreviewGeneratorAddIn>(implementation.get());
    return generatorAddIn ? generatorAddIn->CreatePreviewGenerator() : IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>();
}

void QueueHTMLPreviewGenerators() {
    // Lets only the first call queue anything; a repeated call would hand over all the add-ins
    // again. The flag is set before the work, so a call that throws midway is not made up for by a
    // later one.
    static bool queued = false;
    if (queued) return;
    queued = true;
    struct Entry {
        const char* guid;
        const char* name;
        PreviewFactory factory;
    };
    const Entry entries[] = {
        {"{22757A51-35EE-11D3-961F-0080ADC83DCD}", "QSHelpSource", MakePreviewFactory<TqsEditorPreview_HelpSource>()},
        {"{01C38CA1-B0A1-11D3-96FB-0080ADC83DCD}", "QSUnitDoc", MakePreviewFactory<TqsEditorPreview_UnitDoc>()},
        {"{0C69B141-F6C0-11D3-9770-0080ADC83DCD}", "QSGrammar", MakePreviewFactory<TqsEditorPreview_Grammar>()},
        {"{8FF07AD2-4F45-11D4-980B-0080ADC83DCD}", "QSDatabaseSchemaDoc",
         MakePreviewFactory<TqsEditorPreview_DatabaseSchemaDoc>()},
        {"{8FF07AD3-4F45-11D4-980B-0080ADC83DCD}", "QSCategoryDoc", MakePreviewFactory<TqsEditorPreview_CategoryDoc>()},
    };
    // Two layers per entry: the add-in carries the factory, and the registrator carries the add-in
    // until the service has it registered.
    for (const Entry& entry : entries)
        AutoRegService().Add(MakeInterface<TqsPreviewAddInRegistrator>(
            MakeInterface<TqsHTMLPreviewGeneratorAddIn>(entry.guid, entry.name, entry.factory)));
}

}  // namespace vessaro
