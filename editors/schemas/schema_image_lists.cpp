// Schema image lists: the mapping, the per-type indexes, the provider with
// its registrator, the standard and help-source images and the help-source
// image add-in.

#include "editors/schemas/schema_image_lists.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/logging/logger.h"
#include "framework/application/addins.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/program_directories.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/services.h"
#include "framework/images/bitmap_strips.h"
#include "framework/images/bmp_image.h"

namespace vessaro {

namespace {

// Gives the element types of a schema the index of their picture in a list of 16 by 16 images.
// FindImageList answers from the provider's cache, or else looks up the add-in named as the schema
// and hands it a registrator to fill with names and indexes. CreateSchemaImageList then joins the
// standard images with the add-in's, builds the list and has the provider cache it. The list
// resolves its names once, in Build, into an array by type index, so later lookups search no
// names. QueueSchemaImageLists queues the provider and the help-source add-in for registration.
constexpr const char* kUnit = "QS_XMLEditor_SchemaImageListProvider_Imp";
constexpr const char* kImageListVendor = "Orvikdata AS";

bool NameLess(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
    return AnsiCompareText(a.first, b.first) < 0;
}

}  // namespace

// --- Mapping ---

void TqsImageIndexMapping::Clear() {
    entries_.clear();
    unsorted_ = false;
}

// Duplicates are accepted here; Find decides which one counts. Sorting waits until the next Find,
// so a run of additions costs one sort.
void TqsImageIndexMapping::Add(const std::string& name, int index) {
    entries_.emplace_back(name, index);
    unsorted_ = true;
}

void TqsImageIndexMapping::AddNames(const std::vector<std::string>& names, int index) {
    for (const std::string& name : names) Add(name, index);
}

// Sorts if needed, then does a binary search that ignores case. The sort is stable, so of equal
// names the first added wins: after adding "FONT" with 4 and "font" with 7, "Font" gives 4. When
// the name is missing, index keeps its old value and only the result tells.
bool TqsImageIndexMapping::Find(const std::string& name, int& index) {
    if (unsorted_) {
        std::stable_sort(entries_.begin(), entries_.end(), NameLess);
        unsorted_ = false;
    }
    const std::pair<std::string, int> key(name, 0);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key, NameLess);
    // lower_bound gives the first entry not below the name, which may be the end or a different
    // name, so both are tested.
    if (found == entries_.end() || !AnsiSameText(found->first, name)) return false;
    index = found->second;
    return true;
}

// --- Schema image lists ---

TqsXML_SchemaImageList::TqsXML_SchemaImageList(const TSGML_DTD& schema, IntfPtr<IqsImageIndexMapping> mapping,
                                               ImageListControl* images)
    : images_(images), schemaName_(schema.Name) {
    Build(schema, std::move(mapping));
}

TqsXML_SchemaImageList::~TqsXML_SchemaImageList() {
    if (owns_) delete images_;
}

void TqsXML_SchemaImageList::SetDefaults(int& ordinary, int& collection) {
    ordinary = -1;
    collection = -1;
}

void TqsXML_SchemaImageList::Build(const TSGML_DTD& schema, IntfPtr<IqsImageIndexMapping> mapping) {
    // FillMapping serves only a list made without a mapping; a mapping passed in is used as it is,
    // even when empty.
    if (!mapping) {
        mapping = MakeInterface<TqsImageIndexMapping>();
        FillMapping(*mapping);
    }
    // Set before the hook runs, so a SetDefaults that fills in only one of the two leaves the
    // other at -1.
    ordinaryDefault_ = -1;
    collectionDefault_ = -1;
    SetDefaults(ordinaryDefault_, collectionDefault_);
    const int count = schema.GetElementTypeCount();
    indexes_.assign(static_cast<std::size_t>(count), ordinaryDefault_);
    for (int i = 0; i < count; ++i) {
        const TSGML_DTD_Element* type = schema.GetElementType(i);
        int index = 0;
        if (!mapping->Find(type->Name, index)) index = type->IsCollection ? collectionDefault_ : ordinaryDefault_;
        QS_ASSERT(type->Index >= 0 && type->Index < count, kUnit);
        // Stored by the type's own Index, not by the loop position, because GetImageIndexForType
        // looks it up that way. The assert keeps the write inside the array.
        indexes_[static_cast<std::size_t>(type->Index)] = index;
    }
}

// An element the schema does not define has no type, so it gets the ordinary default.
int TqsXML_SchemaImageList::GetImageIndex(const TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    const TSGML_DTD_Element* type = element->GetDTDElement();
    return type ? GetImageIndexForType(type) : ordinaryDefault_;
}

// The array is used only when the index is in range and the type's schema bears this list's name.
// The index alone would not do: type 3 of another schema would get the picture of this schema's
// type 3.
int TqsXML_SchemaImageList::GetImageIndexForType(const TSGML_DTD_Element* type) {
    QS_ASSERT(type, kUnit);
    // A type of another schema (or the root pseudo type) has no entry here.
    if (type->Index < 0 || type->Index >= static_cast<int>(indexes_.size()) || !AnsiSameText(type->DTD->Name, schemaName_))
        return type->IsCollection ? collectionDefault_ : ordinaryDefault_;
    return indexes_[static_cast<std::size_t>(type->Index)];
}

// Build runs twice, so the base gets a copy of the mapping pointer and only the second call may
// move it away. The second run overwrites the defaults and the whole array from the first.
TIqsXMLEditor_SchemaImageList::TIqsXMLEditor_SchemaImageList(const TSGML_DTD& schema,
                                                             IntfPtr<IqsImageIndexMapping> mapping,
                                                             ImageListControl* images)
    : TqsXML_SchemaImageList(schema, mapping, images) {
    // The base constructor ran the defaults hook of the base; run ours.
    Build(schema, std::move(mapping));
}

void TIqsXMLEditor_SchemaImageList::SetDefaults(int& ordinary, int& collection) {
    ordinary = kStandardElementImage;
    collection = kStandardCollectionImage;
}

// --- Provider and registrator ---

TqsXMLEditor_SchemaImageListProvider::TqsXMLEditor_SchemaImageListProvider() {
    SetInfo(TGUID::Parse("{457FEC35-3466-11D3-961D-0080ADC83DCD}"), "XMLSchemaImageListProvider",
            "XML-Schema ImageList Provider",
            "Gives access to the set of available XML-Schema imagelists, which are used to represents elements "
            "graphically in picklists, treeviews etc",
            kImageListVendor);
}

IntfPtr<IqsXMLEditor_SchemaImageList> TqsXMLEditor_SchemaImageListProvider::Cached(
    const std::string& schemaName) const {
    for (const IntfPtr<IqsXMLEditor_SchemaImageList>& list : cache_)
        if (AnsiSameText(list->GetSchemaName(), schemaName)) return list;
    return nullptr;
}

// A list made through the add-in enters the cache by way of the registrator, so the next call for
// that schema ends at the first line. A failed search is not remembered, so an add-in registered
// later is still found. The result is nil when the category, the add-in or its image interface is
// missing.
IntfPtr<IqsXMLEditor_SchemaImageList> TqsXMLEditor_SchemaImageListProvider::FindImageList(
    const std::string& schemaName) {
    if (IntfPtr<IqsXMLEditor_SchemaImageList> list = Cached(schemaName)) return list;
    IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    QS_ASSERT(app, kUnit);
    IntfPtr<IqsAddInCategories> categories = app->GetAddInCategories();
    IntfPtr<IqsAddInCategory> category = categories ? categories->FindByGUID(kSchemaImageListAddInsCategory) : nullptr;
    if (!category) return nullptr;
    IntfPtr<IqsAddIn> addIn = category->GetAddIns()->FindByName(schemaName);
    if (!addIn) return nullptr;
    IntfPtr<IInterface> object = addIn->GetAddIn();
    IntfPtr<IqsXMLSchemaImagesAddIn> images = object ? Supports<IqsXMLSchemaImagesAddIn>(object.get()) : nullptr;
    if (!images) return nullptr;
    IntfPtr<IqsXMLEditor_SchemaImageListRegistrator> registrator = CreateRegistrator();
    return images->RegisterSchemaImages(*registrator);
}

// The new list is cached too, unless the schema already has one, so a later FindImageList returns
// it and no longer asks an add-in.
IntfPtr<IqsXMLEditor_SchemaImageList> TqsXMLEditor_SchemaImageListProvider::CreateDefaultImageList(
    const std::string& schemaName) {
    return CreateRegistrator()->CreateSchemaImageList(schemaName, nullptr);
}

// The first list for a schema name stays. A later one is dropped from here without notice, though
// whoever made it may still use it.
void TqsXMLEditor_SchemaImageListProvider::RegisterImageList(IntfPtr<IqsXMLEditor_SchemaImageList> list) {
    QS_ASSERT(list, kUnit);
    if (!Cached(list->GetSchemaName())) cache_.push_back(std::move(list));
}

IntfPtr<IqsXMLEditor_SchemaImageListRegistrator> TqsXMLEditor_SchemaImageListProvider::CreateRegistrator() {
    return MakeInterface<TqsXMLEditor_SchemaImageListRegistratorHelper>(this);
}

TqsXMLEditor_SchemaImageListRegistratorHelper::TqsXMLEditor_SchemaImageListRegistratorHelper(
    IqsXMLEditor_SchemaImageListProvider* provider)
    : provider_(provider), mapping_(MakeInterface<TqsImageIndexMapping>()) {}

// Works once per registrator: success clears provider_, and a second call stops at the assert. An
// unknown schema throws before anything has changed, so the mappings added so far are kept.
IntfPtr<IqsXMLEditor_SchemaImageList> TqsXMLEditor_SchemaImageListRegistratorHelper::CreateSchemaImageList(
    const std::string& schemaName, const ImageListControl* addInImages) {
    QS_ASSERT(provider_, kUnit);
    const TSGML_DTD* schema = FindDTDByName(schemaName);
    if (!schema)
        throw Exception("The schema/DTD for : " + schemaName +
                        " was not registered/available. This is probably an internal bug or an AddIn bug");
    auto images = std::make_unique<ImageListControl>(16, 16);
    // The standard images must go in first. They take indexes 0 and 1, so an add-in's own images
    // count from 2, and its mappings rely on that.
    images->AddImages(StandardImageLists().standardImagelist);
    if (addInImages) images->AddImages(*addInImages);
    IntfPtr<IqsXMLEditor_SchemaImageList> list =
        MakeInterface<TIqsXMLEditor_SchemaImageList>(*schema, mapping_, images.release());
    provider_->RegisterImageList(list);
    provider_ = nullptr;
    // The finished list was built from the old mapping, so the registrator starts a new one and
    // leaves that one alone.
    mapping_ = MakeInterface<TqsImageIndexMapping>();
    return list;
}

// --- Images ---

void LoadSchemaImageStrip(ImageListControl& list, const std::string& fileName, int count) {
    std::vector<MaskedImage> images;
    try {
        images = CutBitmapStrip(LoadBMP(fileName), 16);
    } catch (const Exception& error) {
        // The open goes on without pictures: images is still empty at this point, so the loop
        // below adds blanks only.
        Logger().LogUserWarning("The element images could not be read: " + std::string(error.what()));
    }
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(images.size())) {
            list.Add(std::move(images[static_cast<std::size_t>(i)].Image),
                     std::move(images[static_cast<std::size_t>(i)].Mask));
        } else {
            TqsBitmap blank;
            blank.Width = 16;
            blank.Height = 16;
            blank.Pixels.assign(16 * 16, 0xFFFFFFFF);
            list.Add(std::move(blank));
        }
    }
}

TdmXMLEditor_StandardImageLists& StandardImageLists() {
    // Made on the first call and never freed, so the reference stays valid to the end of the run,
    // even while other static objects are destroyed.
    static TdmXMLEditor_StandardImageLists* module = [] {
        auto* made = new TdmXMLEditor_StandardImageLists;
        LoadSchemaImageStrip(made->standardImagelist, ProgramDirectory() + "Images/XMLStandard.bmp", 2);
        return made;
    }();
    return *module;
}

TdmHelpSource::TdmHelpSource() { LoadSchemaImageStrip(ImageList1, ProgramDirectory() + "Images/HelpSource.bmp", 11); }

TdmHelpSource& HelpSourceDataModule() {
    static TdmHelpSource* module = new TdmHelpSource;
    return *module;
}

// --- Registration ---

namespace {

class TqsXMLImageListAddIn : public TqsAddInBase, public virtual IqsXMLSchemaImagesAddIn {
public:
    TqsXMLImageListAddIn() {
        SetInfo(TGUID::Parse("{4F03DEA5-3534-11D3-961E-0080ADC83DCD}"), "QSHelpSource", "QSHelpSource ImageList", "",
                kImageListVendor);
    }
    IntfPtr<IqsXMLEditor_SchemaImageList> RegisterSchemaImages(
        IqsXMLEditor_SchemaImageListRegistrator& registrator) override {
        // Lives only until this method returns, so the registrator may use the images during the
        // call but must not keep the pointer. It is separate from the shared HelpSourceDataModule
        // and reads the strip anew.
        const TdmHelpSource images;
        const IntfPtr<IqsImageIndexMapping> mapping = HelpSourceImageMapping();
        // The mappings must be added before CreateSchemaImageList, which resolves them while it
        // builds the list.
        for (int i = 0; i < mapping->Count(); ++i) registrator.AddMapping(mapping->GetName(i), mapping->GetIndex(i));
        return registrator.CreateSchemaImageList("QSHelpSource", &images.ImageList1);
    }
};

class TqsSchemaImageListsRegistrator final : public TInterfacedObject, public virtual IqsAutoRegistrator {
public:
    TqsSchemaImageListsRegistrator(IntfPtr<IInterface> service, IntfPtr<IInterface> addIn)
        : service_(std::move(service)), addIn_(std::move(addIn)) {}
    // Each instance carries either a service or an add-in, and the other pointer is nil.
    void Register(IqsApplication* application, IqsAddInContainer* container) override {
        if (service_) {
            application->GetServices()->Register(kSchemaImageListProviderServiceGUID, service_);
            RegisterSchemaImageListCategory(application->GetQ4XApplication().get());
        }
        if (addIn_) {
            // The category is registered here as well, so the add-in does not depend on the
            // provider's registrator having run before it.
            RegisterSchemaImageListCategory(application->GetQ4XApplication().get());
            application->RegisterAddIn(container, kSchemaImageListAddInsCategory, addIn_, false);
        }
    }

private:
    IntfPtr<IInterface> service_;
    IntfPtr<IInterface> addIn_;
};

}  // namespace

// The indexes count in the joined list, after the 2 standard images: TOPICBOOK with 2 is the first
// image of the help-source strip, and FONT with 4 is the third. A change in the number of standard
// images would shift them all.
IntfPtr<IqsImageIndexMapping> HelpSourceImageMapping() {
    IntfPtr<IqsImageIndexMapping> mapping = MakeInterface<TqsImageIndexMapping>();
    const std::pair<const char*, int> mappings[] = {
        {"TOPIC", 3},   {"TOPICEX", 3},   {"TOPICBOOK", 2}, {"FONT", 4}, {"OL", 6}, {"UL", 5},
        {"SECTION", 8}, {"IfWinHelp", 7}, {"IfHTML", 9},    {"HR", 10},  {"I", 11},
    };
    for (const auto& [name, index] : mappings) mapping->Add(name, index);
    return mapping;
}

void RegisterSchemaImageListCategory(IqsQ4XApplication* application) {
    QS_ASSERT(application, kUnit);
    application->RegisterAddInCategory(kSchemaImageListAddInsCategory,
                                       "Imagelists containing DTD/Schema specific images",
                                       "Image lists with the images of the elements of one schema each.");
}

// The service is required here: a missing application or a service without the interface fails an
// assert instead of giving nil.
IntfPtr<IqsXMLEditor_SchemaImageListProvider> GetSchemaImageListProvider() {
    QS_ASSERT(TheApp(), kUnit);
    IntfPtr<IInterface> service =
        TheApp()->GetServices()->GetRequiredService(kSchemaImageListProviderServiceGUID, "XMLSchemaImageListProvider");
    IntfPtr<IqsXMLEditor_SchemaImageListProvider> provider =
        Supports<IqsXMLEditor_SchemaImageListProvider>(service.get());
    QS_ASSERT(provider, kUnit);
    return provider;
}

// Queues two separate registrators, one for the provider and one for the add-in; nothing reaches
// the application until their Register is called.
void QueueSchemaImageLists() {
    AutoRegService().Add(MakeInterface<TqsSchemaImageListsRegistrator>(
        IntfPtr<IInterface>(static_cast<IqsService*>(new TqsXMLEditor_SchemaImageListProvider)), nullptr));
    AutoRegService().Add(MakeInterface<TqsSchemaImageListsRegistrator>(
        nullptr, IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsXMLImageListAddIn))));
}

}  // namespace vessaro
