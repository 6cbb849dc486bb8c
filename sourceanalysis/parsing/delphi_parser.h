#pragma once
// The Object Pascal parser: reads one unit file into the semantic model. It
// models the interface section (uses, constants, types, classes, interfaces,
// routines, variables, resource strings), hands every documentation comment
// to a doc-comment processor so that @-tags land on the declaration they
// document, and keeps the text of each routine and method body of the
// implementation section. It is tolerant: what it does not model
// (expressions, statements, records, fields) it skips by counting brackets
// and block keywords, and it gives a unit up with one error message only
// where the structure it needs is missing. Libraries and programs are not
// parsed.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/messages/character_source.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/parsing/delphi_tokens.h"
#include "sourceanalysis/parsing/preprocessing_lexer.h"

namespace vessaro {

class TOPascal_Unit;
class TOPascal_UnitImplementation;
class TOPascal_ClassOrInterface;
class TOPascal_Property;
class TOPascal_RoutineOrMethod;
class TOPascal_Method;
class IqsMethodIsOverloadedInfoprovider;

// Offers the character source being read (to the doc-comment processor).
class IqsCharacterSourceProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1102A338-81FD-11D2-950D-0080ADC83DCD}");
    virtual IntfPtr<Iqs_CharacterSource> GetCharacterSource() = 0;
};

class IqsDelphiParser : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{8126C6F2-7EF1-11D2-9509-0080ADC83DCD}");
    // The unit of the file, or null when the file is no unit or parsing
    // failed (the error is in the settings' message list). The caller owns
    // the unit. Settings must be given.
    virtual std::unique_ptr<TOPascal_Unit> ParseUnit(const std::string& fileName,
                                                     IntfPtr<IqsDelphiParserSettings> settings) = 0;
    // Appends the unit names of the interface uses clause (sorted by name,
    // ignoring case) to names; false when no unit came out.
    virtual bool GetInterfaceUsesList(const std::string& fileName, IntfPtr<IqsDelphiParserSettings> settings,
                                      TStringList& names) = 0;
};

// Cuts declaration and body texts out of the source between two token
// positions of the same character source.
class TqsLexemeSequenceCollector {
public:
    void StartCollect(Iqs_CharacterSource* source, const TqsDelphiToken* token);
    void MarkEndAtTokenStart(Iqs_CharacterSource* source, const TqsDelphiToken* token);
    void MarkEndAtTokenEnd(Iqs_CharacterSource* source, const TqsDelphiToken* token);
    // Start to end when the end is valid, else empty.
    std::string GetCollectedText() const;
    // Start to the current token's start; empty (with a warning) when the
    // source changed in between; raises when there is no token or source.
    std::string GetCollectedUpToCurrent(Iqs_CharacterSource* source, const TqsDelphiToken* token) const;

private:
    // Held so that the text stays alive and a source is told by identity.
    IntfPtr<Iqs_CharacterSource> source_;
    const char* start_ = nullptr;
    const char* end_ = nullptr;
    bool endValid_ = false;
};

// Builds the parameter text and the signature of one parameter list.
class TFormalParameterListHandler {
public:
    void Reset();
    void BeginGroup(const std::string& modifier);
    void AddName(const std::string& name);
    void SetType(const std::string& typeText);
    void SetDefault(const std::string& value);
    void EndGroup();
    const std::string& ParameterText() const { return parameters_; }
    const std::string& Signature() const { return signature_; }

private:
    std::string parameters_;
    std::string signature_;
    std::vector<std::string> names_;
    std::string modifier_;
    std::string type_;
    std::string default_;
    bool hasType_ = false;
    bool hasDefault_ = false;
    int count_ = 0;
};

class TqsDelphiParser : public TqsMessageSource, public IqsDelphiParser, public IqsCharacterSourceProvider {
public:
    TqsDelphiParser();

    std::unique_ptr<TOPascal_Unit> ParseUnit(const std::string& fileName,
                                             IntfPtr<IqsDelphiParserSettings> settings) override;
    bool GetInterfaceUsesList(const std::string& fileName, IntfPtr<IqsDelphiParserSettings> settings,
                              TStringList& names) override;
    IntfPtr<Iqs_CharacterSource> GetCharacterSource() override;
    // What the last ParseUnit read besides the unit's own file: the
    // settings it parsed with, the symbols it tested, the include files it
    // looked for and what it asked of the units parsed before (the source
    // stamp and the count of problems are the caller's to fill in).
    UnitParseInputs InputsRead();

    // Detaches the message sink and the lexer's.
    virtual void Detach();
    // A message without a source gets the current source's identity.
    void AddMessage(IntfPtr<IqsProcessingMessage> message) override;

protected:
    ~TqsDelphiParser() override;
    // Reads its tokens from that lexer (one that reads its sources from
    // elsewhere than the disk, say).
    explicit TqsDelphiParser(IntfPtr<TqsPreprocessingDelphiLexer> lexer);

private:
    // Grammar of the unit, uses clauses and the implementation section.
    void RunUnitGrammar(const std::string& fileName);
    // Keeps the question and its answer, once.
    void NoteAskedAcrossUnits(AskedAcrossUnits asked);
    void FinishUnit(IqsMethodIsOverloadedInfoprovider* overloadInfo);
    // Declared(X) of a condition: the unit being read declares X before it,
    // or a unit read before does (the settings' declared oracle).
    bool DeclaredSoFar(const std::string& name);
    void ReadUsesClause(bool forInterface);
    void ReadImplementationSection();
    void ReadRoutineImplementation();
    bool SkipBody(const std::string& name, const std::string& method);

    // Declarations of the interface section.
    void ReadInterfaceDeclarations();
    void ReadConstantSection();
    void ReadResourceStringSection();
    void ReadVariableSection();
    void ReadTypeSection();
    void ReadTypeDeclaration(const std::string& name);
    void ReadProceduralType(const std::string& name, bool isFunction);
    void ReadInterfaceDeclaration(const std::string& name);
    // After "class" or "object", with the type's comment already attached.
    void ReadClassDeclaration(const std::string& name);
    void SkipDispInterface();
    void ReadStructuredBody(TOPascal_ClassOrInterface& type);
    bool ReadMemberGroup(TOPascal_ClassOrInterface& type);
    bool ReadVisibilitySection();
    bool ReadField();
    bool ReadMethodOrProperty(TOPascal_ClassOrInterface& type);
    void ReadMethodDeclaration(TOPascal_ClassOrInterface& type, std::uint8_t kind);
    void ReadMethodDirectives(TOPascal_Method& method);
    void ReadClassVariables();
    void ReadRoutineDeclaration(std::uint8_t kind);
    bool ReadRoutineDirectives(TOPascal_RoutineOrMethod& routine, bool extendCollected);
    void ReadProperty(TOPascal_ClassOrInterface& type);
    TOPascal_Property* FindInheritedProperty(TOPascal_ClassOrInterface& type, const std::string& name,
                                             bool& isEvent);
    void ReadHintDirectives(bool* deprecated);
    void ReadParameterList();
    void ReadParameterGroup();
    // After "procedure" or "function" of a parameter's type: the rest of the
    // procedural type ("(A: Integer): Integer of object cdecl").
    std::string ReadParameterProceduralType(bool isFunction);
    std::string ReadTypeText();
    void SkipTypeText();
    bool SkipToSemicolon();
    std::unique_ptr<TJavaDocTags> TakeTagsIfAny();
    void AttachComments(const std::string& name, std::uint8_t kind, const std::string& signature = {});

    // Token access.
    void Advance();
    void AdvanceRaw();
    void HandleInsignificant(TqsDelphiToken* token);
    std::string CurrentText() const;
    bool IsReservedWordToken() const;
    bool IsReservedWord(int id) const;
    bool SkipReservedWord(int id);
    void ExpectReservedWord(int id);
    bool IsDirective(int id) const;
    bool IsAnyDirective() const;
    // The word varargs (no directive of the tables): a calling-convention
    // modifier after cdecl.
    bool IsVarargs() const;
    // cdecl, stdcall, safecall, pascal, register or varargs.
    bool IsCallingConvention() const;
    // After "deprecated": its message ('Use Y instead'), when one follows.
    void SkipDeprecationMessage();
    bool SkipDirective(int id);
    bool IsIdentifier();
    bool SkipIdentifier();
    std::string ExpectIdentifier();
    bool IsWord();
    std::string ReadQualifiedIdentifier();
    std::string ExpectQualifiedIdentifier();
    bool IsSpecialChar(char c) const;
    bool SkipSpecialChar(char c);
    void ExpectSpecialChar(char c);
    void SkipToReservedWord();
    void SkipToReservedWordId(int id);
    void SkipBlock();
    void SkipBlockAndEnd();
    // After 'class' or 'object' of a type: past 'of X', a forward 'class',
    // 'class(TParent)' or the body, leaving its ';' or 'end' current.
    void SkipClassTypeRest();
    void SkipBalanced(char open, char close, std::string& text);
    void SkipBalancedQuiet(char open, char close, bool consumeClose);
    std::string ReadExpression();

    // Errors: one error message, then the parsing error.
    [[noreturn]] void SyntaxErrorHere(const std::string& message);
    [[noreturn]] void ErrorAt(const std::string& message, const char* position, std::int32_t length,
                              Iqs_CharacterSource* source);
    // Keeps "file:line:column" of the error that ends the parse.
    void NoteErrorPlace(Iqs_CharacterSource* source, std::int32_t offset);
    Iqs_CharacterSource* CurrentSource();
    void StartCollect();
    void MarkEndAtTokenStart();
    std::string CollectedUpToCurrent();

    IntfPtr<TqsPreprocessingDelphiLexer> lexer_;
    TqsDelphiToken* token_ = nullptr;
    IntfPtr<IqsDelphiParserSettings> settings_;
    IntfPtr<IqsDocCommentProcessor> processor_;
    IntfPtr<IqsSourceInfo> commentSource_;
    TFormalParameterListHandler parameters_;
    std::unique_ptr<TJavaDocTags> pendingTags_;
    TqsLexemeSequenceCollector collector_;

    std::string fileName_;
    // Where the error that gave the unit up stands (an include file's name
    // when it is there).
    std::string errorPlace_;
    bool isSystemUnit_ = false;
    std::unique_ptr<TOPascal_Unit> unit_;
    TOPascal_UnitImplementation* implementation_ = nullptr;  // the unit's
    TOPascal_ClassOrInterface* currentType_ = nullptr;
    std::uint8_t visibility_ = 2;
    bool inEventsSection_ = false;
    bool packed_ = false;
    std::string lastWord_;
    // The questions the last ParseUnit asked of other units, each once.
    std::vector<AskedAcrossUnits> askedAcrossUnits_;
    std::set<std::string> askedKeys_;
};

}  // namespace vessaro
