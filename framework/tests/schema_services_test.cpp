/*
 * Exercises finding schemas by name among registered components, applying separately registered
 * documentation to them, and building them from schema files. The fixture replaces the parser with
 * a table of prepared documents keyed by source name, so the name decides what the loader gets and
 * the text passed in is ignored. Tests that look schemas up register them with the factory first,
 * then create the application, and then ask by name. The application, component registry, provider
 * lookup and parsers are shared by the whole process, so TearDown resets them after each test.
 */
#include "framework/resources/schema_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/document_loading.h"
#include "foundation/messages/message_viewers.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/component_registry.h"
#include "framework/components/services.h"
#include "framework/tests/resource_stubs.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

struct FakeApplication : TInterfacedObject, IqsApplication {
    // The service container is the one working part of this application; the message viewer of the
    // clash test is registered in it.
    IntfPtr<IqsServices> services{new TqsServices};
    IntfPtr<IqsServices> GetServices() override { return services; }
    void RegisterAddIn(IqsAddInContainer*, const TGUID&, IntfPtr<IInterface>, bool) override {}
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return nullptr; }
};

// Serves as the file argument when a resource component is added. The materializer below ignores
// it, so its contents do not matter.
struct FakeResourceFile : TResourcePackageFileStub {
    IntfPtr<IQ4XComponentPackage> GetPackage() override { return nullptr; }
};

// Builds a component's instance with a function, as the schema resource loader does.
struct FakeMaterializer : TInterfacedObject, IQ4XResourceComponentMaterializer {
    // Must be set before Materialize is called, as calling an empty std::function throws. A null
    // result stands for a resource that yields no instance.
    std::function<IntfPtr<IInterface>()> make;
    IntfPtr<IInterface> Materialize(IQ4XResourcePackageFile*) override { return make(); }
};

class SchemaServices : public ::testing::Test {
protected:
    void SetUp() override {
        metaSchema.Prepare();
        RegisterSchemaServices(*factory);
        // The parser is not part of these tests: a "parse" hands out the
        // document prepared for the source name.
        const auto parse = [this](const std::string& source, std::string_view, TSGML_DTD* schema) {
            // Checks on each parse that the loader passes on the very meta-schema it was
            // constructed with.
            EXPECT_EQ(schema, &metaSchema);
            const auto found = documents.find(source);
            // A source name without a prepared document gives null, which is how a text that
            // cannot be parsed is played.
            return found == documents.end() ? nullptr : found->second();
        };
        // The prepared-document parser goes in the second slot and the first stays empty. Loading
        // from a file reaches it too, with the path as the source name, which is why the clash
        // test stores its document under the path.
        savedParsers = SetDocumentParsers({nullptr, parse});
    }
    // The installed parser captures this fixture, so it must be gone before the fixture is
    // destroyed. The registry and the provider lookup would otherwise carry the schemas of one
    // test into the next.
    void TearDown() override {
        TheApp().reset();
        TheComponentRegistry() = nullptr;
        SetDTDProviderLookup(nullptr);
        SetDocumentParsers(std::move(savedParsers));
    }

    // A schema file naming the schema, with element types of the given names.
    void AddSchemaFile(const std::string& source, const std::string& name, std::vector<std::string> typeNames) {
        // Stores a function instead of a document, so each parse builds a fresh one. The name and
        // type names are captured by value because the arguments are gone by the time it runs.
        documents[source] = [this, name, typeNames] {
            IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(&metaSchema));
            auto types = E("ElementTypes", {});
            for (const std::string& type : typeNames) types->AddSubItem(E("ElementType", {{"Name", type}}));
            document->GetContainer()->AddSubItem(E("QSSchema", {{"Name", name}}, std::move(types)));
            return document;
        };
    }
    void RegisterSchema(std::unique_ptr<TSGML_DTD> schema) {
        // The name is copied first because the schema is moved into its holder in the next
        // statement.
        const std::string name = schema->Name;
        factory->RegisterInstanceWithInfo(kSchemasCategory, name,
                                          IntfPtr<IInterface>(new TqsDTDHolder(std::move(schema))), "", "", nullptr);
    }
    // Gives a schema with the single added element type Item, ready for lookups. Ownership goes to
    // the caller, usually straight on to RegisterSchema.
    std::unique_ptr<TSGML_DTD> PreparedSchema(const std::string& name) {
        auto schema = std::make_unique<TSGML_DTD>(name);
        schema->AddElementType("Item", 1, kContentMixed);
        schema->Prepare();
        return schema;
    }

    // Being the first member, it is destroyed last, after the factory, which may still hold
    // documents built against it.
    TSGML_DTD metaSchema{UniqueSchemaName("MetaStandIn")};
    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    std::map<std::string, std::function<IntfPtr<IqsQ4RMLDocument>()>> documents;
    DocumentParsers savedParsers;
};

TEST_F(SchemaServices, SchemasAreFoundByNameThroughTheRegisteredProvider) {
    const std::string name = UniqueSchemaName("Registered");
    RegisterSchema(PreparedSchema(name));
    CreateQ4XApplication(*factory);

    // Asking with the lowercased name shows that lookup ignores case. For an unknown name
    // FindDTDByName gives null, while GetDTDByName raises.
    TSGML_DTD* schema = FindDTDByName(LowerCase(name));
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->Name, name);
    EXPECT_EQ(FindDTDByName("Unknown"), nullptr);
    EXPECT_THROW(GetDTDByName("Unknown"), Exception);
    // Registering the schema services also puts a loader component in the registry, besides the
    // provider used above.
    const IntfPtr<IQ4XComponent> loader = TheComponentRegistry()->MustFindComponent("Services", "SchemaLoader");
    EXPECT_TRUE(Supports<IqsSchemaLoader>(loader->GetActiveInstance().get()));
}

TEST_F(SchemaServices, DocumentationIsAppliedTheFirstTimeASchemaIsHandedOut) {
    const std::string name = UniqueSchemaName("WithDoc");
    RegisterSchema(PreparedSchema(name));
    IntfPtr<IqsQ4RMLDocument> doc(new TSGML_Document(&metaSchema));
    // The documentation mirrors the layout of a schema file: the entry for Item is matched by its
    // Name, and its Summary text ends up on the element.
    doc->GetContainer()->AddSubItem(
        E("QSSchema", {},
          E("ElementTypes", {}, E("ElementType", {{"Name", "Item"}}, E("Summary", {}, T("Documented"))))));
    // Registering the document under the schema's own name, in the documentation category, is what
    // ties the two together.
    factory->RegisterInstanceWithInfo(kSchemaDocsCategory, name, IntfPtr<IInterface>(doc.get()), "", "", nullptr);
    CreateQ4XApplication(*factory);

    TSGML_DTD_Element* item = GetDTDByName(name)->MustFindElement("Item");
    EXPECT_EQ(item->Summary, "Documented");
    // Overwriting the summary makes a second application visible: if the next lookup applied the
    // documentation again, the text would be back to "Documented".
    item->Summary = "changed";
    GetDTDByName(name);
    EXPECT_EQ(item->Summary, "changed");
}

TEST_F(SchemaServices, TheLoaderBuildsAPreparedSchemaFromASchemaFile) {
    const std::string name = UniqueSchemaName("Loaded");
    AddSchemaFile("good.schema", name, {"Topic", "Title"});
    IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&metaSchema));
    // The length, 11, is that of "<QSSchema/>", but the content comes from the document prepared
    // under "good.schema".
    std::unique_ptr<TSGML_DTD> schema = loader->LoadSchemaFromMemory("good.schema", "<QSSchema/>", 11);
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->Name, name);
    // Topic and Title come from the file; the count includes one more element type that the file
    // does not name.
    EXPECT_EQ(schema->GetElementTypeCount(), 3);
    // A failed parse gives null without adding a processing message. Null data with a nonzero
    // length is a caller's error instead and raises an assertion.
    EXPECT_EQ(loader->LoadSchemaFromMemory("unparsable.schema", "<", 1), nullptr);
    EXPECT_EQ(loader->GetProcessingMessages()->Count(), 0);
    EXPECT_THROW(loader->LoadSchemaFromMemory("x", nullptr, 1), EAssertionFailed);
    // An empty schema file (say, in a zipped package) is refused like any unparsable one.
    EXPECT_EQ(loader->LoadSchemaFromMemory("empty.schema", "", 0), nullptr);
}

TEST_F(SchemaServices, ARepeatedElementNameSkipsTheFileWithAMessageNamingIt) {
    // "item" repeats "Item", because element names are compared without regard to case. The
    // message quotes the later spelling, the one that caused the conflict.
    AddSchemaFile("dup.schema", UniqueSchemaName("Dup"), {"Item", "Other", "item"});
    IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&metaSchema));
    TRecordingLogger logger;
    LoggerScope scope(logger);

    EXPECT_EQ(loader->LoadSchemaFromMemory("dup.schema", "text", 4), nullptr);

    const std::string text = "The schema file dup.schema is skipped: the element type item is defined more than once.";
    ASSERT_EQ(loader->GetProcessingMessages()->Count(), 1);
    const IntfPtr<IqsProcessingMessage> message = loader->GetProcessingMessages()->GetMessage(0);
    EXPECT_EQ(message->GetKind(), kMessageError);
    EXPECT_EQ(message->GetText(), text);
    EXPECT_EQ(message->GetSourceInfo()->GetName(), "dup.schema");
    // The text came from memory, so the source has a name but is not file based. The clash test
    // below sees the opposite after loading from a path.
    EXPECT_FALSE(message->GetSourceInfo()->IsFileBased());
    // The same text reaches both the loader's message list and the current logger, once each.
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].text, text);
}

TEST_F(SchemaServices, AFileNamingABuiltInSchemaIsSkippedAndTheProgramGoesOn) {
    const std::string builtIn = UniqueSchemaName("BuiltIn");
    RegisterSchema(PreparedSchema(builtIn));
    testing_support::ScratchDirectory scratch;
    const std::string path = scratch.Write("clash.schema", "<QSSchema/>");
    // The prepared document also defines Item, like the built-in schema. That is why the end of
    // the test checks that the interned name still points to the built-in element and was not
    // redirected by the refused load.
    AddSchemaFile(path, builtIn, {"Item"});
    // The schema resource loader makes a schema file's component instance this way.
    IntfPtr<FakeMaterializer> materializer(new FakeMaterializer);
    IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&metaSchema));
    // Captures by reference, so loader and path have to live as long as the materializer may be
    // called. When the loader refuses the file, null is returned instead of a holder around a null
    // schema.
    materializer->make = [&]() -> IntfPtr<IInterface> {
        std::unique_ptr<TSGML_DTD> schema = loader->LoadSchemaFromFile(path);
        return schema ? IntfPtr<IInterface>(new TqsDTDHolder(std::move(schema))) : nullptr;
    };
    // Comes before the resource component is added, since the next statement needs the component
    // registry to exist.
    CreateQ4XApplication(*factory);
    TheComponentRegistry()
        ->FindOrAddCategory(kSchemasCategory)
        ->AddResourceComponent("clash", new FakeResourceFile, materializer.get());
    IntfPtr<FakeApplication> app(new FakeApplication);
    TheApp() = IntfPtr<IqsApplication>(app.get());
    std::ostringstream shown;
    // The viewer writes into a string stream, which lets the test check what the user would be
    // shown. It has to be registered before the lookup below.
    app->services->Register(kMessageViewerServiceID, IntfPtr<IInterface>(new HeadlessMessageViewer(&shown)));

    // The component "clash" is in the registry but has no schema behind it, so the lookup gives
    // null and does not raise.
    EXPECT_EQ(FindDTDByName("clash"), nullptr);

    const std::string text = "The schema file " + path + " is skipped: a schema named " + builtIn + " already exists.";
    ASSERT_EQ(loader->GetProcessingMessages()->Count(), 1);
    EXPECT_EQ(loader->GetProcessingMessages()->GetMessage(0)->GetText(), text);
    EXPECT_EQ(loader->GetProcessingMessages()->GetMessage(0)->GetSourceInfo()->GetName(), path);
    EXPECT_TRUE(loader->GetProcessingMessages()->GetMessage(0)->GetSourceInfo()->IsFileBased());
    EXPECT_NE(shown.str().find(text), std::string::npos);
    // The built-in schema is untouched.
    EXPECT_EQ(GetDTDByName(builtIn)->MustFindElement("Item")->InternedName->GetUserData(),
              GetDTDByName(builtIn)->MustFindElement("Item"));
}

}  // namespace
