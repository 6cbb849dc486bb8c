/*
 * Replaces the process-wide component registry for the length of a test and puts the old one back
 * afterwards. SetUp fills a new component factory with the property types, the schema services and
 * the test schema, then creates the application from it. The schema is loaded once and shared by
 * the tests of the process, while the factory and the registry are made anew for each test.
 * Development warnings are collected in a logger that lives as long as the fixture.
 */
#pragma once
// A fresh property system and component registry (with the property types)
// for reading the ".PropertyDefs" files of tests/data/propertydefs, and the
// schema they are written in.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_types.h"
#include "framework/resources/schema_services.h"
#include "framework/tests/property_fixture.h"

namespace vessaro::testing_support {

// Without VESSARO_TEST_DATA the path is relative, so the test must be started from the folder that
// contains data.
inline std::string PropertyDefsData(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : "data") + "/propertydefs/" + name;
}

// The test schema "QSPropertyDefs", read once: a schema name can be prepared
// only once per process.
inline TSGML_DTD* PropertyDefsSchema() {
    // Runs on the first call, with the parser registered before the schema file is loaded. If
    // loading throws, the static stays uninitialised and the next call tries again.
    static std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFromFile(PropertyDefsData("QSPropertyDefs.schema"));
    }();
    return schema.get();
}

// Hands out the process's test schema without owning it.
class TSchemaReference : public TInterfacedObject, public IqsDTDHolder {
public:
    explicit TSchemaReference(TSGML_DTD& schema) : schema_(schema) {}
    TSGML_DTD* GetDTD() override { return &schema_; }

private:
    // The schema must outlive this object. It does, as it belongs to a static that lasts until the
    // process ends.
    TSGML_DTD& schema_;
};

class TWarningRecorder : public TqsLogger {
public:
    void LogDevWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

class PropertyDefsFixture : public PropertySystemFixture {
protected:
    void SetUp() override {
        PropertySystemFixture::SetUp();
        // Stops SetUp before the schema is dereferenced below.
        ASSERT_TRUE(PropertyDefsSchema());
        RegisterPropertyTypes(*factory_);
        RegisterSchemaServices(*factory_);
        factory_->RegisterInstanceWithInfo(kSchemasCategory, "QSPropertyDefs",
                                           IntfPtr<IInterface>(new TSchemaReference(*PropertyDefsSchema())), "", "",
                                           nullptr);
        // Taken before the application is created, so that TearDown can restore the registry that
        // was current until then.
        savedRegistry_ = TheComponentRegistry();
        CreateQ4XApplication(*factory_);
    }
    // Undoes SetUp in reverse: the registry goes back first, the schema lookup is cleared so that
    // it does not reach into the next test, and the base fixture restores the property system
    // last.
    void TearDown() override {
        TheComponentRegistry() = savedRegistry_;
        SetDTDProviderLookup(nullptr);
        PropertySystemFixture::TearDown();
    }

    static std::vector<std::string> Names(IQ4XPropertyClasses& classes) {
        std::vector<std::string> names;
        for (int i = 0; i < classes.GetCount(); ++i) names.push_back(classes.GetItem(i)->GetName());
        return names;
    }
    static std::vector<std::string> Names(IQ4XComponents& components) {
        std::vector<std::string> names;
        for (int i = 0; i < components.GetCount(); ++i) names.push_back(components.GetItem(i)->GetName());
        return names;
    }

    IntfPtr<TQ4XStandardComponentFactory> factory_{new TQ4XStandardComponentFactory};
    TWarningRecorder logger_;
    // Declared after logger_, so it is destroyed first and the scope ends while its logger still
    // exists.
    LoggerScope loggerScope_{logger_};

private:
    IntfPtr<IQ4XApplication> savedRegistry_;
};

}  // namespace vessaro::testing_support
