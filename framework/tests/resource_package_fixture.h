#pragma once
// A fresh component registry with the framework's package and resource
// loaders, the schema services and the schema of ".components" files; the
// packages of tests/data/packages; messages shown to the user recorded. The
// property system the packages fill is a fresh one too, dropped when the
// test ends.

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/resource_loader_registration.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/properties/property_system.h"
#include "framework/resources/builtin_schema_registration.h"
#include "framework/resources/schema_services.h"

namespace vessaro::testing_support {

// The message of the system's exception the action raises; "(no exception)"
// when it raises none.
inline std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

inline std::string PackageData(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : "data") + "/packages/" + name;
}

// The shipped schema of ".components" files, read once: a schema name can be
// prepared only once per process.
inline TSGML_DTD* ComponentsSchema() {
    static std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFromFile(PackageData("../../../../resources/system/system.q4x/Q4XComponents.schema"));
    }();
    return schema.get();
}

class TSchemaShared : public TInterfacedObject, public IqsDTDHolder {
public:
    explicit TSchemaShared(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* GetDTD() override { return schema_; }

private:
    TSGML_DTD* schema_;
};

// Zips the files of a directory package (flat) into a new archive.
inline void ZipDirectory(const std::string& directory, const std::string& archive) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(zip) << archive;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        zip_source_t* source = zip_source_file(zip, (directory + "/" + name).c_str(), 0, -1);
        ASSERT_TRUE(source);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

class ResourcePackageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedPropertySystem_ = ThePropertySystem();
        ThePropertySystem() = IntfPtr<IQ4XPropertySystem>(new TqsPropertySystem);
        ASSERT_TRUE(ComponentsSchema());
        SetUIHost(nullptr);
        HeadlessHost().SetOutput(nullptr);
        shownBefore_ = HeadlessHost().Shown().size();
        RegisterSchemaServices(*factory);
        RegisterBuiltInSchemas(*factory);
        factory->RegisterInstanceWithInfo(kSchemasCategory, "Q4XComponents",
                                          IntfPtr<IInterface>(new TSchemaShared(ComponentsSchema())), "", "", nullptr);
        RegisterResourceLoaders(*factory);
    }
    void TearDown() override {
        TheComponentRegistry() = nullptr;
        SetDTDProviderLookup(nullptr);
        HeadlessHost().SetOutput(&std::cerr);
        ThePropertySystem() = savedPropertySystem_;
    }
    // Makes the registry once the test has registered what it adds.
    IQ4XApplication& Registry() {
        if (!TheComponentRegistry()) CreateQ4XApplication(*factory);
        return *TheComponentRegistry();
    }
    // The active instance of the resource loader registered for the kind,
    // after checking that its summary is the description and its priority
    // the one given; nil when it is not registered.
    IntfPtr<IInterface> RegisteredLoader(const char* kind, std::int32_t priority, const std::string& description) {
        const IntfPtr<IQ4XComponent> component = Registry().FindComponent(kResourceLoadersCategory, kind);
        if (!component) {
            ADD_FAILURE() << "no resource loader for " << kind;
            return nullptr;
        }
        EXPECT_EQ(component->GetSummary(), description);
        const IntfPtr<IQ4XResourceLoaderInfo> info = Supports<IQ4XResourceLoaderInfo>(component->GetInfo().get());
        if (!info) {
            ADD_FAILURE() << "no resource loader information for " << kind;
        } else {
            EXPECT_EQ(info->GetPriority(), priority);
        }
        return component->GetActiveInstance();
    }
    // Texts shown since the test began.
    std::vector<std::string> Shown() const {
        const auto& all = HeadlessHost().Shown();
        return {all.begin() + static_cast<long>(shownBefore_), all.end()};
    }

    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    ScratchDirectory scratch;

private:
    size_t shownBefore_ = 0;
    IntfPtr<IQ4XPropertySystem> savedPropertySystem_;
};

}  // namespace vessaro::testing_support
