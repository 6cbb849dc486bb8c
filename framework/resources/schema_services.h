#pragma once
// The schema services: the loader that builds schemas from schema files, and
// the provider through which schemas registered in "Q4RSchemas" are found by
// name.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "foundation/documents/schema_lookup.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_factory.h"

namespace vessaro {

class TSGML_DTD;

class IqsSchemaLoader : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1E401492-3AB9-11D3-9628-0080ADC83DCD}");
    // The schema a schema file defines; nil when parsing gives no document.
    // The caller owns the schema.
    virtual std::unique_ptr<TSGML_DTD> LoadSchemaFromFile(const std::string& path) = 0;
    // The same for a text in memory (it must be given); the name stands for
    // its source in messages.
    virtual std::unique_ptr<TSGML_DTD> LoadSchemaFromMemory(const std::string& name, const char* text, int length) = 0;
};

// Parses schema files against the meta-schema and builds prepared schemas
// (ReadSchemaFromDocument). The parser shows its own errors; element sets
// nested too deep raise; a reference to an undefined set is a user warning.
// A file that repeats an element-type name or names an existing schema gives
// no schema: it is reported as an error message naming the file (in the
// loader's message list, the log, and the message viewer when there is one).
class TqsSchemaLoader : public TqsMessageSource, public IqsSchemaLoader {
public:
    // metaSchema nil: the registered schema "QSSchema", found when first needed.
    explicit TqsSchemaLoader(TSGML_DTD* metaSchema = nullptr);

    std::unique_ptr<TSGML_DTD> LoadSchemaFromFile(const std::string& path) override;
    std::unique_ptr<TSGML_DTD> LoadSchemaFromMemory(const std::string& name, const char* text, int length) override;

private:
    std::unique_ptr<TSGML_DTD> Load(const std::string& sourceName, std::string_view text, bool fileBased);
    void Report(const std::string& sourceName, bool fileBased, const std::string& problem);

    TSGML_DTD* metaSchema_;
};

class TqsDTDProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    // The first time a schema is handed out, the documentation component of
    // the same name in "Q4RSchemas/Doc" is applied to it.
    TSGML_DTD* FindDTD(const std::string& name) override;

private:
    std::set<TSGML_DTD*> handedOut_;
};

inline constexpr const char* kSchemasCategory = "Q4RSchemas";
inline constexpr const char* kSchemaDocsCategory = "Q4RSchemas/Doc";

// Registers "Services"/"SchemaLoader" and "Services"/"Q4RSchemaProvider", and
// installs the provider as the way FindDTDByName reaches schemas.
void RegisterSchemaServices(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
