#pragma once
// The small images beside elements in the XML editor's element tree and
// pick list. Each schema has one image list: the two standard images first
// (0 an ordinary element, 1 a collection element), then the images an image
// add-in of the schema's name brings, with its element-name -> index
// mapping (names compare without regard to case). A schema without an image
// add-in gets the standard images only. The provider service keeps one list
// per schema name for the run.

#include <string>
#include <utility>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/component_base.h"
#include "framework/images/image_list_control.h"

namespace vessaro {

class IqsQ4XApplication;
class TSGML_DTD;
class TSGML_DTD_Element;
class TSGML_element;

inline constexpr TGUID kSchemaImageListProviderServiceGUID = TGUID::Parse("{457FEC34-3466-11D3-961D-0080ADC83DCD}");
// The add-in category "Imagelists containing DTD/Schema specific images".
inline constexpr TGUID kSchemaImageListAddInsCategory = TGUID::Parse("{4F03DEA3-3534-11D3-961E-0080ADC83DCD}");

// Positions of the two standard images.
inline constexpr int kStandardElementImage = 0;
inline constexpr int kStandardCollectionImage = 1;

class IqsImageIndexMapping : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D599D801-EF72-11D3-9766-0080ADC83DCD}");
    virtual void Clear() = 0;
    virtual void Add(const std::string& name, int index) = 0;
    virtual void AddNames(const std::vector<std::string>& names, int index) = 0;
    virtual int Count() = 0;
    virtual std::string GetName(int i) = 0;
    virtual int GetIndex(int i) = 0;
    // Without regard to case.
    virtual bool Find(const std::string& name, int& index) = 0;
};

class TqsImageIndexMapping : public TInterfacedObject, public virtual IqsImageIndexMapping {
public:
    void Clear() override;
    void Add(const std::string& name, int index) override;
    void AddNames(const std::vector<std::string>& names, int index) override;
    int Count() override { return static_cast<int>(entries_.size()); }
    std::string GetName(int i) override { return entries_.at(static_cast<std::size_t>(i)).first; }
    int GetIndex(int i) override { return entries_.at(static_cast<std::size_t>(i)).second; }
    bool Find(const std::string& name, int& index) override;

private:
    std::vector<std::pair<std::string, int>> entries_;
    bool unsorted_ = false;
};

class IqsXMLEditor_SchemaImageList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{457FEC32-3466-11D3-961D-0080ADC83DCD}");
    // The index of the element's type; the ordinary default without a type.
    virtual int GetImageIndex(const TSGML_element* element) = 0;
    virtual int GetImageIndexForType(const TSGML_DTD_Element* type) = 0;
    virtual ImageListControl* GetImageList() = 0;
    virtual std::string GetSchemaName() = 0;
    virtual bool GetOwnsImageList() = 0;
    virtual void SetOwnsImageList(bool owns) = 0;
};

// One schema's list: an index per element type (by the type's number).
// Without a mapping the hook fills one; the defaults are -1 here.
class TqsXML_SchemaImageList : public TInterfacedObject, public virtual IqsXMLEditor_SchemaImageList {
public:
    // Takes the image list (owned); the mapping may be nil.
    TqsXML_SchemaImageList(const TSGML_DTD& schema, IntfPtr<IqsImageIndexMapping> mapping, ImageListControl* images);

    int GetImageIndex(const TSGML_element* element) override;
    int GetImageIndexForType(const TSGML_DTD_Element* type) override;
    ImageListControl* GetImageList() override { return images_; }
    std::string GetSchemaName() override { return schemaName_; }
    bool GetOwnsImageList() override { return owns_; }
    void SetOwnsImageList(bool owns) override { owns_ = owns; }

    int OrdinaryDefault() const { return ordinaryDefault_; }
    int CollectionDefault() const { return collectionDefault_; }

protected:
    ~TqsXML_SchemaImageList() override;
    // Called once, from Build.
    virtual void FillMapping(IqsImageIndexMapping&) {}
    virtual void SetDefaults(int& ordinary, int& collection);
    // Fills the per-type indexes; subclasses call it from their constructor.
    void Build(const TSGML_DTD& schema, IntfPtr<IqsImageIndexMapping> mapping);

private:
    ImageListControl* images_;
    bool owns_ = true;
    std::string schemaName_;
    std::vector<int> indexes_;
    int ordinaryDefault_ = -1;
    int collectionDefault_ = -1;
};

// Ordinary types on the standard image 0, collections on 1.
class TIqsXMLEditor_SchemaImageList : public TqsXML_SchemaImageList {
public:
    TIqsXMLEditor_SchemaImageList(const TSGML_DTD& schema, IntfPtr<IqsImageIndexMapping> mapping,
                                  ImageListControl* images);

protected:
    void SetDefaults(int& ordinary, int& collection) override;
};

class IqsXMLEditor_SchemaImageListRegistrator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{457FEC36-3466-11D3-961D-0080ADC83DCD}");
    virtual void AddMapping(const std::string& name, int index) = 0;
    virtual void AddMappings(const std::vector<std::string>& names, int index) = 0;
    // The list of the schema of that name: the standard images, then the
    // add-in's (may be nil). Raises for a schema that is not registered. A
    // registrator makes one list.
    virtual IntfPtr<IqsXMLEditor_SchemaImageList> CreateSchemaImageList(const std::string& schemaName,
                                                                        const ImageListControl* addInImages) = 0;
};

class IqsXMLEditor_SchemaImageListProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{457FEC33-3466-11D3-961D-0080ADC83DCD}");
    virtual bool HasImageList(const std::string& schemaName) = 0;
    // The kept list, else the one the image add-in of that name makes; nil
    // when there is no such add-in.
    virtual IntfPtr<IqsXMLEditor_SchemaImageList> FindImageList(const std::string& schemaName) = 0;
    // The standard images only.
    virtual IntfPtr<IqsXMLEditor_SchemaImageList> CreateDefaultImageList(const std::string& schemaName) = 0;
    // Kept unless a list of that schema name is kept already.
    virtual void RegisterImageList(IntfPtr<IqsXMLEditor_SchemaImageList> list) = 0;
    virtual IntfPtr<IqsXMLEditor_SchemaImageListRegistrator> CreateRegistrator() = 0;
};

// What an image add-in of the category offers: its mappings and list,
// made through the registrator.
class IqsXMLSchemaImagesAddIn : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{4F03DEA2-3534-11D3-961E-0080ADC83DCD}");
    virtual IntfPtr<IqsXMLEditor_SchemaImageList> RegisterSchemaImages(
        IqsXMLEditor_SchemaImageListRegistrator& registrator) = 0;
};

class TqsXMLEditor_SchemaImageListProvider : public TqsServiceBase,
                                             public virtual IqsXMLEditor_SchemaImageListProvider {
public:
    TqsXMLEditor_SchemaImageListProvider();

    bool HasImageList(const std::string& schemaName) override { return FindImageList(schemaName) != nullptr; }
    IntfPtr<IqsXMLEditor_SchemaImageList> FindImageList(const std::string& schemaName) override;
    IntfPtr<IqsXMLEditor_SchemaImageList> CreateDefaultImageList(const std::string& schemaName) override;
    void RegisterImageList(IntfPtr<IqsXMLEditor_SchemaImageList> list) override;
    IntfPtr<IqsXMLEditor_SchemaImageListRegistrator> CreateRegistrator() override;

private:
    IntfPtr<IqsXMLEditor_SchemaImageList> Cached(const std::string& schemaName) const;

    std::vector<IntfPtr<IqsXMLEditor_SchemaImageList>> cache_;
};

class TqsXMLEditor_SchemaImageListRegistratorHelper : public TInterfacedObject,
                                                      public virtual IqsXMLEditor_SchemaImageListRegistrator {
public:
    explicit TqsXMLEditor_SchemaImageListRegistratorHelper(IqsXMLEditor_SchemaImageListProvider* provider);

    void AddMapping(const std::string& name, int index) override { mapping_->Add(name, index); }
    void AddMappings(const std::vector<std::string>& names, int index) override { mapping_->AddNames(names, index); }
    IntfPtr<IqsXMLEditor_SchemaImageList> CreateSchemaImageList(const std::string& schemaName,
                                                                const ImageListControl* addInImages) override;

private:
    IqsXMLEditor_SchemaImageListProvider* provider_;
    IntfPtr<IqsImageIndexMapping> mapping_;
};

// The standard images (ordinary element, collection element), 16x16, from
// the strip "Images/XMLStandard.bmp" beside the program; made on first use.
struct TdmXMLEditor_StandardImageLists {
    ImageListControl standardImagelist{16, 16};
};
TdmXMLEditor_StandardImageLists& StandardImageLists();

// The help-source images (ImageList1: eleven 16x16 images from
// "Images/HelpSource.bmp"); the program makes one at start-up.
struct TdmHelpSource {
    TdmHelpSource();
    ImageListControl ImageList1{16, 16};
};
TdmHelpSource& HelpSourceDataModule();

// The images of a strip file cut into count images of 16x16; a missing or
// unreadable file logs a warning and gives blank images, so the indexes of
// the images after them stay right.
void LoadSchemaImageStrip(ImageListControl& list, const std::string& fileName, int count);

// The help-source image add-in's element names and indexes, in its order.
IntfPtr<IqsImageIndexMapping> HelpSourceImageMapping();

// Registers the add-in category on the application.
void RegisterSchemaImageListCategory(IqsQ4XApplication* application);
// The registered provider service; raises when there is none.
IntfPtr<IqsXMLEditor_SchemaImageListProvider> GetSchemaImageListProvider();
// Queues the provider service (with the category) and the help-source image
// add-in "QSHelpSource" (not installed).
void QueueSchemaImageLists();

}  // namespace vessaro
