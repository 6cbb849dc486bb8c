/*
 * Declares the descriptions that are attached as info to format and engine components, as two
 * interfaces with one implementing class each. A format object starts with its name and ID, and
 * its setters fill in the other strings afterwards. An engine object is complete once constructed;
 * it holds an interface pointer to its format and takes its kind from that format's ID. The format
 * object therefore has to exist before an engine that produces it.
 */
#pragma once
// What a resource declares about an output format (its templates, translator,
// contents writer and numeric id) and about an output engine (the format it
// produces, image, browser support, symbol-link translator).

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

// The engine kinds that the rest of the system tells apart: the format IDs.
inline constexpr std::int32_t kEngineKindWinHelp = 1;
inline constexpr std::int32_t kEngineKindPlainHTML = 2;
inline constexpr std::int32_t kEngineKindHTMLHelp = 3;

// Name and ID have no setters and stay as constructed; the six other strings can be replaced at
// any time.
class IQ4ROutputFormatInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{4D07DB72-8BB1-43ED-B558-46D268E2DC18}");
    virtual std::string GetName() = 0;
    // The loader stores whatever integer the resource declares, or 0 when it cannot be parsed, so
    // callers must expect values outside the kEngineKind constants.
    virtual std::int32_t GetID() = 0;
    virtual std::string GetDBSchemaTemplateDirectory() = 0;
    virtual std::string GetDBSchemaDefaultTemplate() = 0;
    virtual std::string GetDelphiTemplateDirectory() = 0;
    virtual std::string GetDelphiDefaultTemplate() = 0;
    virtual std::string GetDefaultHyperlinkTranslator() = 0;
    virtual std::string GetDefaultTOCWriter() = 0;
    virtual void SetDBSchemaTemplateDirectory(const std::string& value) = 0;
    virtual void SetDBSchemaDefaultTemplate(const std::string& value) = 0;
    virtual void SetDelphiTemplateDirectory(const std::string& value) = 0;
    virtual void SetDelphiDefaultTemplate(const std::string& value) = 0;
    virtual void SetDefaultHyperlinkTranslator(const std::string& value) = 0;
    virtual void SetDefaultTOCWriter(const std::string& value) = 0;
};

// Has no setters, but the format it hands out does, and a change made there is seen through each
// engine that shares the format object.
class IQ4ROutputEngineInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{12A2B752-C09E-11D4-9909-0080ADC83DCD}");
    virtual std::string GetImageName() = 0;
    // The name by which the declaration referred to the format, kept as a string of its own and
    // not read from the format object.
    virtual std::string GetFormatName() = 0;
    // The format's ID as it was when the engine was declared.
    virtual std::int32_t GetKind() = 0;
    // Never nil.
    virtual IntfPtr<IQ4ROutputFormatInfo> GetOutputFormat() = 0;
    virtual bool GetSupportedByBrowser() = 0;
    // "standard" when the declaration names none.
    virtual std::string GetSymbolLinkTranslator() = 0;
};

// Plain storage: values are neither checked nor normalised, and a string whose setter was not
// called reads as empty.
class TQ4ROutputFormatInfo final : public TInterfacedObject, public virtual IQ4ROutputFormatInfo {
public:
    TQ4ROutputFormatInfo(std::string name, std::int32_t id) : name_(std::move(name)), id_(id) {}
    std::string GetName() override { return name_; }
    std::int32_t GetID() override { return id_; }
    std::string GetDBSchemaTemplateDirectory() override { return dbSchemaTemplateDirectory_; }
    std::string GetDBSchemaDefaultTemplate() override { return dbSchemaDefaultTemplate_; }
    std::string GetDelphiTemplateDirectory() override { return delphiTemplateDirectory_; }
    std::string GetDelphiDefaultTemplate() override { return delphiDefaultTemplate_; }
    std::string GetDefaultHyperlinkTranslator() override { return defaultHyperlinkTranslator_; }
    std::string GetDefaultTOCWriter() override { return defaultTOCWriter_; }
    void SetDBSchemaTemplateDirectory(const std::string& value) override { dbSchemaTemplateDirectory_ = value; }
    void SetDBSchemaDefaultTemplate(const std::string& value) override { dbSchemaDefaultTemplate_ = value; }
    void SetDelphiTemplateDirectory(const std::string& value) override { delphiTemplateDirectory_ = value; }
    void SetDelphiDefaultTemplate(const std::string& value) override { delphiDefaultTemplate_ = value; }
    void SetDefaultHyperlinkTranslator(const std::string& value) override { defaultHyperlinkTranslator_ = value; }
    void SetDefaultTOCWriter(const std::string& value) override { defaultTOCWriter_ = value; }

private:
    std::string name_;
    std::int32_t id_;
    std::string dbSchemaTemplateDirectory_;
    std::string dbSchemaDefaultTemplate_;
    std::string delphiTemplateDirectory_;
    std::string delphiDefaultTemplate_;
    std::string defaultHyperlinkTranslator_;
    std::string defaultTOCWriter_;
};

class TQ4ROutputEngineInfo final : public TInterfacedObject, public virtual IQ4ROutputEngineInfo {
public:
    // The format must not be nil (an internal error otherwise).
    TQ4ROutputEngineInfo(std::string formatName, std::string symbolLinkTranslator, bool supportedByBrowser,
                         IntfPtr<IQ4ROutputFormatInfo> format, std::string imageName);
    std::string GetImageName() override { return imageName_; }
    std::string GetFormatName() override { return formatName_; }
    std::int32_t GetKind() override { return kind_; }
    IntfPtr<IQ4ROutputFormatInfo> GetOutputFormat() override { return format_; }
    bool GetSupportedByBrowser() override { return supportedByBrowser_; }
    std::string GetSymbolLinkTranslator() override;

private:
    std::string imageName_;
    std::string formatName_;
    // Members are initialised in declaration order and this one precedes format_, so it starts as
    // 0 and gets its value in the constructor body, once format_ is set and checked.
    std::int32_t kind_ = 0;
    IntfPtr<IQ4ROutputFormatInfo> format_;
    bool supportedByBrowser_;
    // Kept as given, possibly empty; the getter supplies the default.
    std::string symbolLinkTranslator_;
};

}  // namespace vessaro
