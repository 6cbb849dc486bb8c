#pragma once
// What the markup tokenizer asks a schema about a start tag: the kind of
// content its element type has, and the type's interned name.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/documents/namespaces.h"

namespace vessaro {

class TSGML_DTD;
class TSGML_DTDs;
class TqsStartTagDuringParsing;

// Content codes answered for a start tag.
inline constexpr std::uint8_t kContentCodeUnknown = 0;
inline constexpr std::uint8_t kContentCodeAny = 1;
inline constexpr std::uint8_t kContentCodeEmpty = 2;
inline constexpr std::uint8_t kContentCodeMixed = 3;
inline constexpr std::uint8_t kContentCodeElements = 4;
inline constexpr std::uint8_t kContentCodeRawText = 5;

// The content code of a content kind.
std::uint8_t ContentCodeOfKind(std::uint8_t contentKind);

class IqsQ4RML_LowLevelSchemaInfoProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{85F86721-0FB2-11D3-95E2-0080ADC83DCD}");
    // Makes the schema of that name current where the provider has several;
    // found tells whether a schema is current.
    virtual void SelectSchema(const std::string& name, bool& found) = 0;
    // The content code of the start tag's element type; the type's interned
    // name goes into the tag (left empty for a name of no type, code 0).
    virtual void GetElementInfo(TqsStartTagDuringParsing& tag, std::uint8_t& contentCode) = 0;
    // Whether the current schema has an element type of the name (ignoring case).
    virtual bool KnowsElement(const std::string& name) = 0;
};

class TqsLowLevelSchemaInfoProvider_OldDTDs : public TInterfacedObject, public IqsQ4RML_LowLevelSchemaInfoProvider {
public:
    // Neither is owned; schemas may be nil.
    explicit TqsLowLevelSchemaInfoProvider_OldDTDs(TSGML_DTD* schema, TSGML_DTDs* schemas = nullptr);

    void SelectSchema(const std::string& name, bool& found) override;
    void GetElementInfo(TqsStartTagDuringParsing& tag, std::uint8_t& contentCode) override;
    bool KnowsElement(const std::string& name) override;

private:
    TSGML_DTD* schema_;
    TSGML_DTDs* schemas_;
};

}  // namespace vessaro
