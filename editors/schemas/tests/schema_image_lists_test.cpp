// Schema image lists through the provider service: the standard images of a
// schema without an image add-in, an add-in asked once, mappings without
// regard to case, the help-source add-in, an unknown schema, and the strips.

#include <gtest/gtest.h>

#include <filesystem>

#include "editors/schemas/schema_image_lists.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/builtin_schemas_building.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/addins.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

using namespace schema_building;

// Tests how the provider service finds, makes and keeps the image list of a schema. The fixture
// queues the image lists for registration, registers them with the test's application, points
// TheApp at it and installs a lookup that knows two schemas. The ImageDoc tests make a provider of
// their own so that kept lists do not pass between them, while the help-source and unknown-schema
// tests use the shared service. The last test needs no application and loads image strips from
// files.
TSGML_DTD& ImageSchema() {
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("ImageDoc");
        Define(*s, "Chapter", kContentMixed, 0, "0000", "000");
        // The collection flag is what gives Para the standard collection image; Chapter and Note,
        // without it, get the element image.
        Define(*s, "Para", kContentMixed, 0, "0000", "000")->IsCollection = 1;
        Define(*s, "Note", kContentMixed, 0, "0000", "000");
        s->Prepare();
        return s;
    }();
    return *schema;
}

// Replaces the program's schema lookup during a test. Names match without regard to case, and the
// nullptr for other names is what AnUnknownSchemaIsRefused depends on.
class Schemas : public TInterfacedObject, public IqsDTDProvider {
public:
    TSGML_DTD* FindDTD(const std::string& name) override {
        if (AnsiSameText(name, "ImageDoc")) return &ImageSchema();
        if (AnsiSameText(name, "QSHelpSource")) return &TheHelpSourceDTD();
        return nullptr;
    }
};

// An image add-in for ImageDoc with one image of its own, counting its calls.
class CountingImageAddIn : public TqsAddInBase, public virtual IqsXMLSchemaImagesAddIn {
public:
    CountingImageAddIn() { SetInfo(TGUID::Parse("{5B1C0E11-7A2B-4C3D-9E4F-101112131415}"), "ImageDoc", "", "", ""); }
    IntfPtr<IqsXMLEditor_SchemaImageList> RegisterSchemaImages(
        IqsXMLEditor_SchemaImageListRegistrator& registrator) override {
        // The count lets the test tell a list that was kept from one that was made again.
        ++calls;
        ImageListControl own(16, 16);
        TqsBitmap image;
        image.Width = image.Height = 16;
        // One value per pixel: 16 x 16 = 256, which must agree with the width and height set
        // above.
        image.Pixels.assign(256, 0xFF00FF00);
        own.Add(image);
        // The two standard images come first in the finished list, so the add-in's single image
        // has index 2 and the list counts 2 + 1 = 3. Mappings are added before
        // CreateSchemaImageList, which returns the list.
        registrator.AddMapping("chapter", 2);      // any case
        registrator.AddMapping("NotAType", 2);     // no effect
        return registrator.CreateSchemaImageList("ImageDoc", &own);
    }
    int calls = 0;
};

class SchemaImageLists : public ApplicationFixture {
protected:
    void SetUp() override {
        ApplicationFixture::SetUp();
        // SetUp runs for each test, but the static initializer runs once per process, so the lists
        // are queued a single time.
        static const bool queued = [] {
            QueueSchemaImageLists();
            return true;
        }();
        (void)queued;
        // Must follow the queueing above, as it registers what is queued, and is repeated because
        // each test has an application of its own.
        app->RegisterAutoRegistered(true);
        TheApp() = IntfPtr<IqsApplication>(app.get());
        IntfPtr<IqsDTDProvider> schemas = MakeInterface<Schemas>();
        // The lambda holds a reference to the provider, which keeps it alive until TearDown
        // replaces the lookup.
        SetDTDProviderLookup([schemas] { return schemas; });
    }
    void TearDown() override {
        // The lookup and the global application pointer are cleared before the base fixture takes
        // the application down, so neither carries over into the next test.
        SetDTDProviderLookup(nullptr);
        TheApp().reset();
        ApplicationFixture::TearDown();
    }
    int IndexOf(IqsXMLEditor_SchemaImageList& list, const TSGML_DTD& schema, const char* type) {
        return list.GetImageIndexForType(schema.FindElementType(type));
    }
};

TEST_F(SchemaImageLists, ASchemaWithoutAnAddInGetsTheTwoStandardImages) {
    // A provider of its own: the service keeps its lists for the process.
    IntfPtr<IqsXMLEditor_SchemaImageListProvider> provider = MakeInterface<TqsXMLEditor_SchemaImageListProvider>();
    // Finding does not create: both calls report nothing until CreateDefaultImageList has made the
    // list. After that the same provider returns the very same object, even for "imagedoc" in
    // lower case.
    EXPECT_FALSE(provider->FindImageList("ImageDoc"));
    EXPECT_FALSE(provider->HasImageList("ImageDoc"));
    IntfPtr<IqsXMLEditor_SchemaImageList> list = provider->CreateDefaultImageList("ImageDoc");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetImageList()->Count(), 2);
    EXPECT_EQ(list->GetSchemaName(), "ImageDoc");
    EXPECT_EQ(IndexOf(*list, ImageSchema(), "Chapter"), kStandardElementImage);
    EXPECT_EQ(IndexOf(*list, ImageSchema(), "Para"), kStandardCollectionImage);
    // Kept for the run.
    EXPECT_EQ(provider->FindImageList("imagedoc").get(), list.get());
}

TEST_F(SchemaImageLists, AnAddInIsAskedOnceAndItsMappingsMatchWithoutRegardToCase) {
    IntfPtr<CountingImageAddIn> addIn = MakeInterface<CountingImageAddIn>();
    // Registered and marked installed before the first FindImageList, since that is the call that
    // asks the add-in.
    app->RegisterInternalAddIn(kSchemaImageListAddInsCategory,
                               IntfPtr<IInterface>(static_cast<IqsComponent*>(addIn.get())))
        ->SetInstalled(true);
    IntfPtr<IqsXMLEditor_SchemaImageListProvider> provider = MakeInterface<TqsXMLEditor_SchemaImageListProvider>();
    IntfPtr<IqsXMLEditor_SchemaImageList> list = provider->FindImageList("ImageDoc");
    ASSERT_TRUE(list);
    EXPECT_EQ(provider->FindImageList("ImageDoc").get(), list.get());
    EXPECT_EQ(addIn->calls, 1);
    EXPECT_EQ(list->GetImageList()->Count(), 3);
    // Chapter gets the add-in's image although the mapping was written "chapter". Para and Note
    // have no mapping and fall back to the standard image that their collection flag selects.
    const struct {
        const char* type;
        int index;
    } cases[] = {{"Chapter", 2}, {"Para", kStandardCollectionImage}, {"Note", kStandardElementImage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(IndexOf(*list, ImageSchema(), c.type), c.index);
    }
}

TEST_F(SchemaImageLists, TheHelpSourceAddInMapsItsElements) {
    IntfPtr<IqsXMLEditor_SchemaImageList> list = GetSchemaImageListProvider()->FindImageList("QSHelpSource");
    ASSERT_TRUE(list);
    // The two standard images plus the 11 of the help-source strip, the count the strip test below
    // uses for HelpSource.bmp.
    EXPECT_EQ(list->GetImageList()->Count(), 13);
    const struct {
        const char* type;
        int index;
    } cases[] = {{"Topic", 3}, {"TopicEx", 3}, {"TopicBook", 2}, {"Font", 4},  {"OL", 6},  {"UL", 5},
                 {"Section", 8}, {"IfWinHelp", 7}, {"IfHTML", 9}, {"HR", 10}, {"I", 11}, {"Body", 0}};
    // Several types may share an image, as Topic and TopicEx do with index 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(IndexOf(*list, TheHelpSourceDTD(), c.type), c.index);
    }
    IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kSchemaImageListAddInsCategory);
    ASSERT_TRUE(category);
    EXPECT_EQ(category->GetName(), "Imagelists containing DTD/Schema specific images");
    IntfPtr<IqsAddIn> addIn = category->GetAddIns()->FindByName("QSHelpSource");
    ASSERT_TRUE(addIn);
    EXPECT_EQ(addIn->GetCaption(), "QSHelpSource ImageList");
}

TEST_F(SchemaImageLists, AnUnknownSchemaIsRefused) {
    // Caught by hand rather than with EXPECT_THROW because the message is compared too. FAIL
    // returns from the test, so it cannot end up in the handler.
    try {
        GetSchemaImageListProvider()->CreateDefaultImageList("NoSuchSchema");
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(),
                     "The schema/DTD for : NoSuchSchema was not registered/available. This is probably an internal "
                     "bug or an AddIn bug");
    }
}

TEST(SchemaImageStrips, TheShippedStripsHoldTheImagesAndAMissingOneGivesBlanks) {
    // Relative to the working directory, so the test must be started from a directory three levels
    // below the one holding resources.
    const std::string images = "../../../resources/Images/";
    const struct {
        std::string file;
        int count;
    } strips[] = {{images + "XMLStandard.bmp", 2}, {images + "HelpSource.bmp", 11}};
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.file);
        ImageListControl list(16, 16);
        LoadSchemaImageStrip(list, strip.file, strip.count);
        // An assertion that stops the test, because the loop below uses the expected count as its
        // bound.
        ASSERT_EQ(list.Count(), strip.count);
        // Drawn pictures: each has a transparent mask and some opaque pixels.
        for (int i = 0; i < strip.count; ++i) ASSERT_TRUE(list.Mask(i)) << i;
    }
    testing_support::ScratchDirectory dir;
    ImageListControl blanks(16, 16);
    // A missing file still adds the requested number of images, so indexes counted after them stay
    // valid. The null mask is what tells a blank from a drawn image.
    LoadSchemaImageStrip(blanks, dir.File("missing.bmp"), 2);
    EXPECT_EQ(blanks.Count(), 2);
    EXPECT_FALSE(blanks.Mask(0));
}

}  // namespace
}  // namespace vessaro
