#pragma once
// The channel through which the Object Pascal parser hands documentation
// comments and the begin and end of units, types and declarations to a
// doc-comment processor, which attaches the comments' @-tags to the
// declarations they document.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/doctags/javadoc_comment_parser.h"
#include "sourceanalysis/model/overload_info_provider.h"
#include "sourceanalysis/parsing/delphi_tokens.h"

namespace vessaro {

class IqsCharacterSourceProvider;

// Declaration kinds passed to AttachComments.
enum MarkupDeclarationKind : std::uint8_t {
    dkUnit = 0,
    dkClass = 1,
    dkInterface = 2,
    dkType = 3,
    dkProperty = 4,
    dkMethod = 5,
    dkEvent = 6,
    dkRoutine = 7,
    dkRoutineImplementation = 8,
    dkConstant = 9,
    dkVariable = 10,
    dkResourceString = 11,
    dkClassVariable = 12,
};

class IqsDocCommentProcessor : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E803A311-41C2-11D3-9631-0080ADC83DCD}");
    // sourceProvider is the parser, as the provider of the unit's characters.
    virtual void BeginUnit(const std::string& fileName, const std::string& unitName, IInterface* sourceProvider) = 0;
    // Also after an error.
    virtual void EndUnit(const std::string& fileName) = 0;
    virtual void BeginStructuredType(const std::string& name, bool isClass) = 0;
    virtual void EndStructuredType(bool isClass) = 0;
    // After each declaration; tags is the list the declaration will own.
    virtual void AttachComments(const std::string& name, std::uint8_t kind, const std::string& signature,
                                TJavaDocTags* tags) = 0;
    // After a method heading in the implementation section.
    virtual void AttachMethodComments(const std::string& className, const std::string& methodName,
                                      const std::string& signature, TJavaDocTags* tags) = 0;
    // Every comment token the lexer delivers.
    virtual void ProcessDocComment(IntfPtr<IqsSourceInfo> source, const TqsDelphiToken* commentToken) = 0;
    // When a routine, method or property declaration starts.
    virtual void BeginDeclaration() = 0;
    // At a field declaration of a class.
    virtual void DiscardPendingComments() = 0;
    // Null when there are none.
    virtual TJavaDocTags* GetPendingTags() = 0;
    virtual IntfPtr<IqsMethodIsOverloadedInfoprovider> GetOverloadInfoProvider() = 0;
    virtual void SetOverloadInfoProvider(IntfPtr<IqsMethodIsOverloadedInfoprovider> provider) = 0;
    // Before each comment, with the parser's message list.
    virtual void SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) = 0;
    virtual IntfPtr<IqsProcessingMessages> GetProcessingMessages() = 0;
};

// Ignores everything; used when the parser's settings name no processor.
class Tqs_EmptyDocCommentProcessor : public TInterfacedObject, public IqsDocCommentProcessor {
public:
    void BeginUnit(const std::string&, const std::string&, IInterface*) override {}
    void EndUnit(const std::string&) override {}
    void BeginStructuredType(const std::string&, bool) override {}
    void EndStructuredType(bool) override {}
    void AttachComments(const std::string&, std::uint8_t, const std::string&, TJavaDocTags*) override {}
    void AttachMethodComments(const std::string&, const std::string&, const std::string&, TJavaDocTags*) override {}
    void ProcessDocComment(IntfPtr<IqsSourceInfo>, const TqsDelphiToken*) override {}
    void BeginDeclaration() override {}
    void DiscardPendingComments() override {}
    TJavaDocTags* GetPendingTags() override { return nullptr; }
    IntfPtr<IqsMethodIsOverloadedInfoprovider> GetOverloadInfoProvider() override { return overloadInfo_; }
    void SetOverloadInfoProvider(IntfPtr<IqsMethodIsOverloadedInfoprovider> provider) override {
        overloadInfo_ = std::move(provider);
    }
    void SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) override { messages_ = std::move(messages); }
    IntfPtr<IqsProcessingMessages> GetProcessingMessages() override { return messages_; }

private:
    IntfPtr<IqsMethodIsOverloadedInfoprovider> overloadInfo_;
    IntfPtr<IqsProcessingMessages> messages_;
};

// Parses each documentation comment into @-tags (text as unit-doc markup)
// and attaches them to the next declaration. A comment that arrives while a
// declaration is being parsed is held for the declaration after it.
//
// The messages of a comment name the declaration it documents as their
// symbol once it is attached (a member as "Class.Member"). An @-word that
// names no known tag is warned about once per unit, at its first place.
class TQ4R_DocCommentProcessor : public Tqs_EmptyDocCommentProcessor {
public:
    TQ4R_DocCommentProcessor();

    void BeginUnit(const std::string& fileName, const std::string& unitName, IInterface* sourceProvider) override;
    void EndUnit(const std::string& fileName) override;
    void BeginStructuredType(const std::string& name, bool isClass) override;
    void EndStructuredType(bool isClass) override;
    void AttachComments(const std::string& name, std::uint8_t kind, const std::string& signature,
                        TJavaDocTags* tags) override;
    void AttachMethodComments(const std::string& className, const std::string& methodName,
                              const std::string& signature, TJavaDocTags* tags) override;
    void ProcessDocComment(IntfPtr<IqsSourceInfo> source, const TqsDelphiToken* commentToken) override;
    void BeginDeclaration() override { inDeclaration_ = true; }
    void DiscardPendingComments() override;
    TJavaDocTags* GetPendingTags() override { return collectedTags_.get(); }
    void SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) override;
    IntfPtr<IqsProcessingMessages> GetProcessingMessages() override { return nullptr; }

private:
    using TMessageList = std::vector<IntfPtr<IqsProcessingMessage>>;

    void Attach(TJavaDocTags* tags, const std::string& symbol);
    // A warning for each unknown @-word of the comment just parsed that this
    // unit has not reported yet.
    void ReportUnknownTags(IqsSourceInfo& source);
    // The place of the comment starting at the address of the source's text;
    // not known when the address lies outside the text the parser reads.
    TJavaDocSourcePlace PlaceOf(IqsSourceInfo& source, const char* at);

    TJavaDocCommentParser commentParser_;
    IntfPtr<IqsAlphaTagContentXMLProcessorWithReporting> contentProcessor_;
    std::unique_ptr<TJavaDocTags> collectedTags_;
    std::unique_ptr<TJavaDocTags> deferredTags_;
    bool hasCollected_ = false;
    bool inDeclaration_ = false;
    IntfPtr<IqsProcessingMessages> messages_;
    // The messages of the comments in collectedTags_ and deferredTags_.
    TMessageList collectedMessages_;
    TMessageList deferredMessages_;
    // The structured types being read, outermost first.
    std::vector<std::string> structuredTypes_;
    // The unknown @-words reported in this unit, upper case.
    std::set<std::string> reportedUnknownTags_;
    // Where the lines of each source read (the unit, its include files)
    // were counted to, by its name and the address of its text.
    struct TPlaceCursor {
        std::size_t offset = 0;
        std::size_t lineStart = 0;
        std::int32_t line = 1;
        bool afterCR = false;
    };
    std::map<std::pair<std::string, std::uintptr_t>, TPlaceCursor> placeCursors_;
    std::string unitFileName_;
    // The parser of the unit (given at BeginUnit, dropped at EndUnit), to
    // learn the text it reads now; null when none was given.
    IqsCharacterSourceProvider* sourceProvider_ = nullptr;
};

// Attaches a collected comment's tags to a declaration's list (which may
// already hold the tags of its declaration in the interface section) and
// makes summary and description of the untagged text. Leaves collected empty.
void AttachCollectedComment(TJavaDocTags& collected, TJavaDocTags& declaration);

}  // namespace vessaro
