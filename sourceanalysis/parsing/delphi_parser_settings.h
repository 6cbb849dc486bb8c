#pragma once
// The settings that tell the Delphi parser how to parse a unit, and the two
// services about other units that it asks through them.

#include <memory>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/parsing/doc_comment_processor.h"
#include "sourceanalysis/parsing/filename_resolver.h"

namespace vessaro {

class CheckedUnitRecords;
class TOPascal_Property;

// Finds the declaration of a property that a class or interface only
// redeclares.
class IqsPropertySearcher : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D1452D3-A7EE-11D3-96EC-0080ADC83DCD}");
    // The property (or event) declared for typeName or its ancestors; nullptr
    // when none is found.
    virtual TOPascal_Property* FindProperty(bool isClass, const std::string& propertyName, const std::string& typeName,
                                            bool& isEvent, std::string& ownerName, std::string& lastTypeName) = 0;
};

// Tells whether a type declared in another unit is an event type.
class IqsEventTypeOracle : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3D1452D2-A7EE-11D3-96EC-0080ADC83DCD}");
    virtual bool IsEventType(const std::string& typeName) = 0;
};

// Tells whether a unit read before declares a name (Declared(X) of a
// conditional directive).
class IqsDeclaredOracle : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6E0C8F3A-2B4D-4C1E-9A57-3F1D2C8B7E45}");
    virtual bool IsDeclared(const std::string& name) = 0;
};

class IqsDelphiParserSettings : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{8126C6F3-7EF1-11D2-9509-0080ADC83DCD}");
    // Receives doc comments and declarations; none: the parser ignores them.
    virtual IntfPtr<IqsDocCommentProcessor> GetDocCommentProcessor() = 0;
    // Receives the lexers' and the parser's messages.
    virtual IntfPtr<IqsProcessingMessages> GetProcessingMessages() = 0;
    // Whether the implementation section is read.
    virtual bool GetParseImplementation() = 0;
    // The symbols defined when parsing starts; nullptr until set.
    virtual const TStringList* GetDefines() = 0;
    // Passed to the lexer: brace comments step over double-byte characters.
    virtual bool GetDoubleByteAware() = 0;
    // The parser stops after the interface uses clause.
    virtual bool GetInterfaceUsesOnly() = 0;
    virtual bool GetShowMessages() = 0;
    // Resolves the include files the lexer cannot find beside the including file.
    virtual IntfPtr<IqsFilenameResolver> GetFilenameResolver() = 0;
    virtual IntfPtr<IqsPropertySearcher> GetPropertySearcher() = 0;
    virtual IntfPtr<IqsEventTypeOracle> GetEventTypeOracle() = 0;
    // Asked for Declared(X) when the unit itself does not declare X; none:
    // false.
    virtual IntfPtr<IqsDeclaredOracle> GetDeclaredOracle() = 0;

    virtual void SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor> processor) = 0;
    virtual void SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) = 0;
    virtual void SetParseImplementation(bool value) = 0;
    // Copies the strings into a list of the settings' own (made on the first
    // call); nullptr empties it.
    virtual void SetDefines(const TStringList* defines) = 0;
    virtual void SetDoubleByteAware(bool value) = 0;
    virtual void SetInterfaceUsesOnly(bool value) = 0;
    virtual void SetShowMessages(bool value) = 0;
    virtual void SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) = 0;
    virtual void SetPropertySearcher(IntfPtr<IqsPropertySearcher> searcher) = 0;
    virtual void SetEventTypeOracle(IntfPtr<IqsEventTypeOracle> oracle) = 0;
    virtual void SetDeclaredOracle(IntfPtr<IqsDeclaredOracle> oracle) = 0;
    // The build's records of the parsed-unit cache already checked, which
    // loads with these settings trust; none: each load checks in full.
    virtual std::shared_ptr<CheckedUnitRecords> GetCheckedUnitRecords() = 0;
    virtual void SetCheckedUnitRecords(std::shared_ptr<CheckedUnitRecords> records) = 0;
};

class TqsDelphiParserSettings : public TInterfacedObject, public IqsDelphiParserSettings {
public:
    IntfPtr<IqsDocCommentProcessor> GetDocCommentProcessor() override { return docCommentProcessor_; }
    IntfPtr<IqsProcessingMessages> GetProcessingMessages() override { return processingMessages_; }
    bool GetParseImplementation() override { return parseImplementation_; }
    const TStringList* GetDefines() override { return defines_.get(); }
    bool GetDoubleByteAware() override { return doubleByteAware_; }
    bool GetInterfaceUsesOnly() override { return interfaceUsesOnly_; }
    bool GetShowMessages() override { return showMessages_; }
    IntfPtr<IqsFilenameResolver> GetFilenameResolver() override { return filenameResolver_; }
    IntfPtr<IqsPropertySearcher> GetPropertySearcher() override { return propertySearcher_; }
    IntfPtr<IqsEventTypeOracle> GetEventTypeOracle() override { return eventTypeOracle_; }
    IntfPtr<IqsDeclaredOracle> GetDeclaredOracle() override { return declaredOracle_; }
    std::shared_ptr<CheckedUnitRecords> GetCheckedUnitRecords() override { return checkedUnitRecords_; }

    void SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor> processor) override;
    void SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) override;
    void SetParseImplementation(bool value) override { parseImplementation_ = value; }
    void SetDefines(const TStringList* defines) override;
    void SetDoubleByteAware(bool value) override { doubleByteAware_ = value; }
    void SetInterfaceUsesOnly(bool value) override { interfaceUsesOnly_ = value; }
    void SetShowMessages(bool value) override { showMessages_ = value; }
    void SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) override;
    void SetPropertySearcher(IntfPtr<IqsPropertySearcher> searcher) override;
    void SetEventTypeOracle(IntfPtr<IqsEventTypeOracle> oracle) override;
    void SetDeclaredOracle(IntfPtr<IqsDeclaredOracle> oracle) override { declaredOracle_ = std::move(oracle); }
    void SetCheckedUnitRecords(std::shared_ptr<CheckedUnitRecords> records) override {
        checkedUnitRecords_ = std::move(records);
    }

private:
    IntfPtr<IqsDocCommentProcessor> docCommentProcessor_;
    IntfPtr<IqsProcessingMessages> processingMessages_;
    bool parseImplementation_ = true;
    std::unique_ptr<TStringList> defines_;
    bool doubleByteAware_ = true;
    bool interfaceUsesOnly_ = false;
    bool showMessages_ = true;
    IntfPtr<IqsFilenameResolver> filenameResolver_;
    IntfPtr<IqsPropertySearcher> propertySearcher_;
    IntfPtr<IqsEventTypeOracle> eventTypeOracle_;
    IntfPtr<IqsDeclaredOracle> declaredOracle_;
    std::shared_ptr<CheckedUnitRecords> checkedUnitRecords_;
};

}  // namespace vessaro
