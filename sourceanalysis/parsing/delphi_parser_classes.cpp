// Classes and interfaces of the interface section: headings, member groups,
// method headings and directives, properties and events, and the search for
// the declaration a redeclared property inherits.

#include <set>

#include "foundation/base/ansi_text.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

void TraceLine(const std::string& text) {
    IL1InternalTracepane& trace = TracepaneClient();
    if (trace.IsActive()) trace.WriteLine(text);
}

// ReadProperty gathers into a local TOPascal_Property, since whether the member is an event shows
// only after its specifiers are read; this then moves the facts into the object that is kept. Doc
// tags are not among them: the caller sets those on the new object afterwards. A field added to
// TOPascal_Property and filled by the parser must be copied here too, or it is lost for properties
// and events alike.
void CopyPropertyFields(const TOPascal_Property& from, TOPascal_Property& to) {
    to.Name = from.Name;
    to.IndexParameters = from.IndexParameters;
    to.PropertyType = from.PropertyType;
    to.IsDefaultArrayProperty = from.IsDefaultArrayProperty;
    to.NoDefault = from.NoDefault;
    to.IndexSpecifier = from.IndexSpecifier;
    to.ReadSpecifier = from.ReadSpecifier;
    to.WriteSpecifier = from.WriteSpecifier;
    to.StoredSpecifier = from.StoredSpecifier;
    to.DefaultValue = from.DefaultValue;
    to.IsRedeclaration = from.IsRedeclaration;
    to.Visibility = from.Visibility;
    to.ImplementsList = from.ImplementsList;
}

// Calls EndStructuredType on every way out of a class or interface body.
class StructuredTypeScope {
public:
    StructuredTypeScope(IqsDocCommentProcessor& processor, bool isClass) : processor_(processor), isClass_(isClass) {}
    ~StructuredTypeScope() { processor_.EndStructuredType(isClass_); }
    // A copy would end the same structured type a second time from its own destructor.
    StructuredTypeScope(const StructuredTypeScope&) = delete;
    StructuredTypeScope& operator=(const StructuredTypeScope&) = delete;

private:
    IqsDocCommentProcessor& processor_;
    bool isClass_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Headings

void TqsDelphiParser::ReadInterfaceDeclaration(const std::string& name) {
    if (IsLogging()) Logger().LogDetail("Matching interface: " + name);
    auto created = std::make_unique<TOPascal_Interface>();
    created->Name = name;
    inEventsSection_ = false;
    // 2 is public, so members ahead of the first visibility word are public. The value lives in
    // the parser, not in the type, and without this reset the last section of the type read before
    // would carry over.
    visibility_ = 2;
    // Ownership passes to the unit before the body is read, so from here on the type is reached
    // through the returned pointer; created has been moved from.
    TOPascal_Interface* declared = unit_->AddInterface(name, std::move(created));
    processor_->BeginStructuredType(name, false);
    StructuredTypeScope scope(*processor_, false);
    // The word "interface" is still the current token here and is passed just below. A class
    // differs: its caller has attached the comment and passed "class" already.
    AttachComments(name, dkInterface);
    if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) declared->SetDocTags(std::move(tags));
    ExpectReservedWord(rwInterface);
    if (SkipSpecialChar('(')) {
        // A unit qualifier is read and dropped: "(Types.IBase)" leaves "IBase" as the ancestor
        // name.
        std::string ancestor = ExpectIdentifier();
        if (SkipSpecialChar('.')) ancestor = ExpectIdentifier();
        declared->AncestorName = ancestor;
        ExpectSpecialChar(')');
    } else if (isSystemUnit_ && SameText(name, "IUnknown")) {
        // Without parentheses the ancestor stays what a new TOPascal_Interface starts with. The
        // system unit's own IUnknown is the root, so its ancestor is emptied.
        declared->AncestorName.clear();
    }
    // The GUID is passed over and not kept. The test of token_ ends the loop when the input runs
    // out before the "]".
    if (IsSpecialChar('[')) {
        while (token_ && !IsSpecialChar(']')) Advance();
        ExpectSpecialChar(']');
    }
    currentType_ = declared;
    ReadStructuredBody(*declared);
    currentType_ = nullptr;
    if (IsLogging()) Logger().LogDetail("</>Matching interface: " + name);
}

// Expects "class" or "object" to be passed already. In the parentheses the first entry is the
// ancestor and the rest are implemented interfaces, stripped of a unit qualifier: "class(TBase,
// IOne, Types.ITwo)" gives the ancestor TBase and the interfaces IOne and ITwo. What follows the
// heading goes to ReadStructuredBody, which also copes with a class that has no body.
void TqsDelphiParser::ReadClassDeclaration(const std::string& name) {
    if (IsLogging()) Logger().LogDetail("Matching class: " + name);
    auto created = std::make_unique<TOPascal_Class>();
    created->Name = name;
    created->IsPacked = packed_;
    inEventsSection_ = false;
    visibility_ = 2;
    TOPascal_Class* declared = unit_->AddClass(name, std::move(created));
    processor_->BeginStructuredType(name, true);
    StructuredTypeScope scope(*processor_, true);
    // The comment was attached before "class" was passed.
    if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) declared->SetDocTags(std::move(tags));
    if (SkipSpecialChar('(')) {
        declared->AncestorName = ReadExpression();
        while (SkipSpecialChar(',')) {
            std::string implemented = ExpectIdentifier();
            if (SkipSpecialChar('.')) implemented = ExpectIdentifier();
            declared->AddImplementedInterfaceName(implemented);
        }
        ExpectSpecialChar(')');
    } else if (isSystemUnit_ && SameText(name, "TObject")) {
        declared->AncestorName.clear();
    }
    currentType_ = declared;
    ReadStructuredBody(*declared);
    currentType_ = nullptr;
    if (IsLogging()) Logger().LogDetail("</>Matching class: " + name);
}

void TqsDelphiParser::SkipDispInterface() {
    IL1InternalTracepane& trace = TracepaneClient();
    if (trace.IsActive()) trace.EnterSection("MatchDispInterface");
    Advance();
    // A body without a GUID is skipped too: only a forward declaration
    // ("= dispinterface;") has none, and stopping at its first member would
    // give the whole unit up.
    if (IsSpecialChar('[') || !IsSpecialChar(';')) {
        // Members of a dispinterface open no block of their own, so the first "end" is the one
        // that closes it. Both the forward and the full form leave the token after the
        // declaration, normally the ";", to the caller.
        SkipToReservedWordId(rwEnd);
        Advance();
    }
    if (trace.IsActive()) trace.LeaveSection("MatchDispInterface");
}

// ---------------------------------------------------------------------------
// Bodies

void TqsDelphiParser::ReadStructuredBody(TOPascal_ClassOrInterface& type) {
    // Groups are read until one takes nothing. Once a member or visibility word has been read,
    // "end" is required and its absence is an error. With nothing read it is optional, because
    // "TFoo = class(TBar);" is complete without it while "TFoo = class end;" has one.
    bool readSomething = false;
    while (ReadMemberGroup(type)) readSomething = true;
    if (readSomething) {
        ExpectReservedWord(rwEnd);
        ReadHintDirectives(&type.DeprecatedHint);
    }
    if (SkipReservedWord(rwEnd)) ReadHintDirectives(&type.DeprecatedHint);
}

// Takes a run of visibility words, then of fields, then of methods and properties. A field that
// follows a method is left for the next call, so ReadStructuredBody has to repeat this until it
// returns false. False means that no member was taken, which is what ends that loop.
bool TqsDelphiParser::ReadMemberGroup(TOPascal_ClassOrInterface& type) {
    bool read = false;
    while (ReadVisibilitySection()) read = true;
    while (ReadField()) read = true;
    while (ReadMethodOrProperty(type)) read = true;
    return read;
}

bool TqsDelphiParser::ReadVisibilitySection() {
    if (!IsAnyDirective()) return false;
    // The word is passed but not recorded: "strict private" ends up with the same value as
    // "private".
    if (IsDirective(drStrict)) {
        TraceLine("Found 'strict'");
        Advance();
    }
    if (IsDirective(drPrivate)) {
        // These numbers are later cast straight to TOPascal_Visibility, so they must agree with
        // the order of that enum. The value holds for the members that follow until another
        // visibility word or the next class or interface heading.
        visibility_ = 0;
    } else if (IsDirective(drProtected)) {
        visibility_ = 1;
    } else if (IsDirective(drPublic)) {
        visibility_ = 2;
    } else if (IsDirective(drPublished)) {
        visibility_ = 3;
    } else if (IsDirective(drAutomated)) {
        visibility_ = 4;
    } else {
        return false;
    }
    Advance();
    return true;
}

bool TqsDelphiParser::ReadField() {
    // Visibility words must be turned away before SkipIdentifier gets a chance to take one as a
    // field name; ReadVisibilitySection handles them in the next group.
    if (IsDirective(drPrivate) || IsDirective(drProtected) || IsDirective(drPublic) || IsDirective(drPublished) ||
        IsDirective(drAutomated) || IsDirective(drStrict))
        return false;
    if (!SkipIdentifier()) return false;
    // Names, a colon and a type: whatever else stands here is no field, and
    // passing over it would drop the members after it without a word.
    while (SkipSpecialChar(',')) ExpectIdentifier();
    ExpectSpecialChar(':');
    // Fields are not modelled, so a comment in front of one has no declaration to go to. Left
    // pending, it could end up on the next member.
    processor_->DiscardPendingComments();
    // Noted now because SkipToSemicolon moves past the word that tells a procedural type.
    const bool procedural = IsReservedWord(rwProcedure) || IsReservedWord(rwFunction);
    SkipToSemicolon();
    if (!SkipSpecialChar(';')) SyntaxErrorHere("';' to end the field definition expected.");
    // A procedural type's calling convention may follow its ";", as in
    // F: function(A: Integer): Integer; cdecl;
    if (procedural) {
        // Loops because conventions can follow one another, with or without a ";" between: "cdecl
        // varargs;" and "cdecl; varargs;" are both consumed whole. What stayed behind would be
        // taken for the start of the next member.
        while (IsCallingConvention()) {
            Advance();
            SkipSpecialChar(';');
        }
    }
    return true;
}

bool TqsDelphiParser::ReadMethodOrProperty(TOPascal_ClassOrInterface& type) {
    if (!IsReservedWordToken()) return false;
    // The numbers handed on are cast to TOPascal_RoutineKind and must match its order: 0 function,
    // 1 procedure, 2 constructor, 3 destructor, 4 class function, 5 class procedure, 6 class
    // constructor. The introducing words are passed here, so ReadMethodDeclaration starts at the
    // name.
    switch (static_cast<const TDelphiToken_ReservedWord*>(token_)->Id()) {
        case rwClass:
            Advance();
            if (SkipReservedWord(rwFunction)) {
                ReadMethodDeclaration(type, 4);
            } else if (SkipReservedWord(rwProcedure)) {
                ReadMethodDeclaration(type, 5);
            } else if (SkipReservedWord(rwConstructor)) {
                ReadMethodDeclaration(type, 6);
            } else if (SkipReservedWord(rwVar)) {
                ReadClassVariables();
            } else {
                SyntaxErrorHere(
                    "'Function', 'Procedure', 'var' or 'contructor' expected after 'class' in class definition");
            }
            return true;
        case rwConstructor:
            Advance();
            ReadMethodDeclaration(type, 2);
            return true;
        case rwDestructor:
            Advance();
            ReadMethodDeclaration(type, 3);
            return true;
        case rwFunction:
            Advance();
            ReadMethodDeclaration(type, 0);
            return true;
        case rwProcedure:
            Advance();
            ReadMethodDeclaration(type, 1);
            return true;
        case rwProperty:
            Advance();
            ReadProperty(type);
            return true;
        default:
            // The word stays current. For "end" this is how the body loop stops and
            // ReadStructuredBody gets to see it.
            return false;
    }
}

// ---------------------------------------------------------------------------
// Methods

void TqsDelphiParser::ReadMethodDeclaration(TOPascal_ClassOrInterface& type, std::uint8_t kind) {
    const std::string name = ExpectIdentifier();
    if (SkipSpecialChar('.')) {
        // A method resolution clause: Interface.Method = ImplementingMethod;
        ExpectIdentifier();
        ExpectSpecialChar('=');
        ExpectIdentifier();
        ExpectSpecialChar(';');
        // Leaves before a TOPascal_Method is made, so the clause adds nothing to the type.
        return;
    }
    auto method = std::make_unique<TOPascal_Method>();
    method->Kind = static_cast<TOPascal_RoutineKind>(kind);
    method->Visibility = static_cast<TOPascal_Visibility>(visibility_);
    processor_->BeginDeclaration();
    ReadParameterList();
    // parameters_ is one handler shared by the whole parser, so its texts are copied out before
    // another parameter list can replace them.
    method->Parameters = parameters_.ParameterText();
    method->Signature = parameters_.Signature();
    // Kinds 0 and 4 are the functions; for them a missing ":" and result type is an error.
    if (kind == 0 || kind == 4) {
        ExpectSpecialChar(':');
        method->ResultType = ReadExpression();
    }
    SkipSpecialChar(';');
    // Has to wait for the parameter list, since the signature goes along with the name and can
    // tell overloads apart.
    AttachComments(name, dkMethod, method->Signature);
    if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) method->SetDocTags(std::move(tags));
    ReadMethodDirectives(*method);
    type.AddMethod(name, std::move(method));
}

// Runs over the directives after a heading, each with an optional ";" behind it: "virtual;
// abstract;" sets the binding to Virtual, passes the ";", then sets IsAbstract. A directive that
// belongs to no method, such as "private", ends the loop and stays current for
// ReadVisibilitySection. Of several binding words or calling conventions the last one wins.
void TqsDelphiParser::ReadMethodDirectives(TOPascal_Method& method) {
    while (IsAnyDirective()) {
        switch (static_cast<const TDelphiToken_Directive*>(token_)->Id()) {
            case drAbstract:
                method.IsAbstract = true;
                Advance();
                break;
            case drReintroduce:
                method.IsReintroduced = true;
                Advance();
                break;
            case drOverload:
                method.IsOverload = true;
                Advance();
                break;
            case drVirtual:
                method.Binding = TOPascal_Binding::Virtual;
                Advance();
                // An identifier directly behind "virtual" turns the method into a message method
                // and becomes its message expression. With the usual "virtual;" the next token is
                // the ";", and the binding stays Virtual.
                if (IsIdentifier()) {
                    method.Binding = TOPascal_Binding::Message;
                    method.MessageExpression = ReadExpression();
                }
                break;
            case drDynamic:
                method.Binding = TOPascal_Binding::Dynamic;
                Advance();
                break;
            case drMessage:
                method.Binding = TOPascal_Binding::Message;
                Advance();
                method.MessageExpression = ReadExpression();
                break;
            case drOverride:
                method.Binding = TOPascal_Binding::Override;
                Advance();
                break;
            case drRegister:
                method.CallingConvention = TOPascal_CallingConvention::Register;
                Advance();
                break;
            case drPascal:
                method.CallingConvention = TOPascal_CallingConvention::Pascal;
                Advance();
                break;
            case drCdecl:
                method.CallingConvention = TOPascal_CallingConvention::Cdecl;
                Advance();
                break;
            case drStdcall:
                method.CallingConvention = TOPascal_CallingConvention::Stdcall;
                Advance();
                break;
            case drSafecall:
                method.CallingConvention = TOPascal_CallingConvention::Safecall;
                Advance();
                break;
            case drDeprecated:
                method.MarkDeprecated();
                Advance();
                SkipDeprecationMessage();
                break;
            // Accepted without a trace in the model. They still have to be passed, or the loop
            // would end here and leave the directives behind them unread.
            case drExperimental:
            case drExport:
            case drInline:
            case drPlatform:
            case drStatic:
                Advance();
                break;
            default:
                return;
        }
        SkipSpecialChar(';');
        // IsAnyDirective does not know this word, so it is taken here, after the ";" of the
        // directive before it. In "cdecl; varargs; overload;" the loop can then go on to
        // "overload".
        if (IsVarargs()) {
            Advance();
            SkipSpecialChar(';');
        }
    }
}

// Class variables are read for their syntax and not stored in the type. Names count as class
// variables until something other than an identifier comes or a visibility word ends the block.
void TqsDelphiParser::ReadClassVariables() {
    bool declared = false;
    while (IsIdentifier()) {
        // Asked only after a first declaration. ReadVisibilitySection also passes the word and
        // sets visibility_, so the members after the block get the new visibility.
        if (declared && ReadVisibilitySection()) return;
        do {
            const std::string name = ExpectIdentifier();
            AttachComments(name, dkClassVariable);
            TraceLine("class variable: " + name);
            // Takes the tags just to drop them, as there is no object to hold them; otherwise they
            // would wait for the next declaration.
            TakeTagsIfAny();
        } while (SkipSpecialChar(','));
        ExpectSpecialChar(':');
        ReadTypeText();
        declared = true;
    }
}

// ---------------------------------------------------------------------------
// Properties

void TqsDelphiParser::ReadProperty(TOPascal_ClassOrInterface& type) {
    // Reads the member into a local first and settles at the end whether it is an event. It is one
    // if the parser is in an events section, if its comment has the Event tag, if the property it
    // redeclares is an event, or if its type is an event type. A later test can turn isEvent on
    // but does not undo an earlier yes.
    processor_->BeginDeclaration();
    bool isEvent = inEventsSection_;
    const std::string name = ExpectIdentifier();
    TOPascal_Property property;
    property.Name = name;
    if (IsSpecialChar('[')) {
        Advance();
        while (token_ && !IsSpecialChar(']')) {
            property.IndexParameters += CurrentText();
            Advance();
        }
        ExpectSpecialChar(']');
    }
    if (SkipSpecialChar(':')) {
        property.PropertyType = ReadExpression();
        if (SkipDirective(drIndex)) property.IndexSpecifier = ReadExpression();
    } else {
        // No type means that an ancestor's property is declared again, as in "property Color
        // default 5;". The type is fetched from the ancestor further down.
        property.IsRedeclaration = true;
    }
    if (SkipDirective(drRead)) property.ReadSpecifier = ReadExpression();
    if (SkipDirective(drWrite)) property.WriteSpecifier = ReadExpression();
    if (SkipDirective(drStored)) property.StoredSpecifier = ReadExpression();
    if (SkipDirective(drDefault)) property.DefaultValue = ReadExpression();
    if (SkipDirective(drNodefault)) property.NoDefault = true;
    // A specifier out of that order is not kept, but it belongs to the
    // property: the next member starts after the ";".
    if (!IsSpecialChar(';') && !IsDirective(drImplements)) SkipToSemicolon();
    if (!isEvent) {
        // The tags are only looked at here. AttachComments has to be told whether this is a
        // property or an event, so that must be settled first.
        const TJavaDocTags* pending = processor_->GetPendingTags();
        isEvent = pending && pending->HasTag(TJavaDocTagType::Event);
    }
    // Optional because "implements" may follow the specifiers directly: in "read FImpl implements
    // IOne, ITwo;" there is no ";" yet, and the list becomes "IOne,ITwo".
    SkipSpecialChar(';');
    // Behind the ";" the word marks the default array property, as in "read GetItem; default;".
    // Ahead of it, as in "read FCount default 5;", it was taken above as the default value 5.
    if (SkipDirective(drDefault)) {
        ExpectSpecialChar(';');
        property.IsDefaultArrayProperty = true;
    } else if (SkipDirective(drImplements)) {
        std::string list = ExpectQualifiedIdentifier();
        while (SkipSpecialChar(',')) list += "," + ExpectQualifiedIdentifier();
        property.ImplementsList = list;
        ExpectSpecialChar(';');
    }
    property.Visibility = static_cast<TOPascal_Visibility>(visibility_);
    if (property.IsRedeclaration) {
        bool inheritedIsEvent = false;
        if (TOPascal_Property* inherited = FindInheritedProperty(type, name, inheritedIsEvent)) {
            // When no ancestor declares the name, the member is still added, with just what the
            // redeclaration itself says.
            property.InheritSpecifiers(*inherited);
            if (inheritedIsEvent) isEvent = true;
        }
    } else if (!isEvent) {
        // The unit's own types are asked first, and the oracle for other units only if they say
        // no. Its answer is noted even when it is "0", because the result of this parse depends on
        // that as well.
        isEvent = unit_->HasEventType(property.PropertyType);
        if (!isEvent) {
            IntfPtr<IqsEventTypeOracle> oracle = settings_->GetEventTypeOracle();
            if (oracle) {
                isEvent = oracle->IsEventType(property.PropertyType);
                NoteAskedAcrossUnits(
                    {AskedAcrossUnits::Kind::EventType, property.PropertyType, {}, isEvent ? "1" : "0"});
            }
        }
    }
    if (isEvent) {
        auto event = std::make_unique<TOPascal_Event>();
        CopyPropertyFields(property, *event);
        AttachComments(name, dkEvent);
        if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) event->SetDocTags(std::move(tags));
        type.AddEvent(std::move(event));
    } else {
        auto added = std::make_unique<TOPascal_Property>();
        CopyPropertyFields(property, *added);
        AttachComments(name, dkProperty);
        if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) added->SetDocTags(std::move(tags));
        type.AddProperty(std::move(added));
    }
}

// Looks for the property a redeclaration refers to, beginning at the parent of type and climbing
// while the ancestors are declared in this unit; from there the settings' searcher takes over.
// With TC derived from TB, TB from TOther, and only TC and TB declared here, TB is searched and
// the searcher is then asked about TOther. Returns null when nothing is found; the caller does not
// own the result. isEvent tells which kind was found.
TOPascal_Property* TqsDelphiParser::FindInheritedProperty(TOPascal_ClassOrInterface& type, const std::string& name,
                                                          bool& isEvent) {
    const bool isClass = type.IsClass();
    // In capitals because it is compared with an upper-cased ancestor name.
    const char* const root = isClass ? "TOBJECT" : "IUNKNOWN";
    std::string typeName = type.AncestorName;
    // Bad source may make a type its own ancestor: each type is asked once.
    std::set<std::string> visited;
    for (;;) {
        TOPascal_ClassOrInterface* declared = nullptr;
        if (isClass) {
            declared = unit_->FindClass(typeName);
        } else {
            declared = unit_->FindInterface(typeName);
        }
        // typeName now holds the first ancestor this unit does not declare, which is where the
        // searcher has to start.
        if (!declared) break;
        // Upper-cased, as Pascal names ignore case: "TFoo" and "TFOO" are one type. A cycle gives
        // up with null and does not ask the searcher.
        if (!visited.insert(UpperCase(typeName)).second) {
            Logger().LogUserWarning("Ancestor chain of '" + type.Name + "' returns to '" + typeName + "'.");
            return nullptr;
        }
        if (TOPascal_Property* found = declared->FindPropertyOrEvent(name, true, isEvent)) return found;
        // Stops short of the root, so typeName still names the last type declared here and the
        // searcher is asked about that one.
        if (UpperCase(declared->AncestorName) == root) break;
        typeName = declared->AncestorName;
    }
    IntfPtr<IqsPropertySearcher> searcher = settings_->GetPropertySearcher();
    if (!searcher) return nullptr;
    std::string ownerName;
    std::string lastTypeName;
    TOPascal_Property* found = searcher->FindProperty(isClass, name, typeName, isEvent, ownerName, lastTypeName);
    // Noted after the search because the answer is part of the record, and noted for a miss too.
    NoteAskedAcrossUnits({isClass ? AskedAcrossUnits::Kind::ClassProperty : AskedAcrossUnits::Kind::InterfaceProperty,
                          typeName, name, InheritedPropertyAnswer(found, isEvent)});
    return found;
}

}  // namespace vessaro
