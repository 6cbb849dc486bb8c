/*
 * Writes a unit model as indented text, two spaces to a level. DumpUnit runs one TDumper, whose
 * Unit method visits the lists in a fixed order from interfaces to the implementation part, and
 * each printing method hands its nested parts a deeper level. All output passes through Line into
 * a single stream. Signatures, bodies and tag contents are quoted first, so their line breaks
 * don't split a dump line, and codes outside the known range appear as a number after a hash sign.
 */
#include "sourceanalysis/model/model_dump.h"

#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <vector>

#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

// TextOf indexes both tables with the enum's numeric value, so their order has to follow the enum.
constexpr const char* kBindings[] = {"static", "virtual", "dynamic", "message", "override"};
constexpr const char* kCallingConventions[] = {"", "register", "pascal", "cdecl", "stdcall", "safecall"};


// The cast lets this take scoped enums as well as the plain bytes that VisibilityName and KindName
// pass.
template <class E>
std::string Code(E value) {
    return std::to_string(static_cast<unsigned>(value));
}

// N comes from the table itself, so the bound follows when an entry is added. With the five
// bindings, code 1 gives "virtual" and code 7 gives "#7".
template <std::size_t N, class E>
std::string TextOf(const char* const (&texts)[N], E value) {
    const auto code = static_cast<unsigned>(value);
    return code < N ? texts[code] : "#" + Code(value);
}

// The range test ignores the top bit, but the full code goes on to GetVisibilityText. Code 0x82
// counts as 2 and passes; code 5 gives "#5", and 0x85 gives "#133".
std::string VisibilityName(TOPascal_Visibility visibility) {
    const auto code = static_cast<std::uint8_t>(visibility);
    return (code & 0x7F) <= 4 ? GetVisibilityText(code) : "#" + Code(code);
}

// Works like VisibilityName with 6 as the highest code, so 7 gives "#7".
std::string KindName(TOPascal_RoutineKind kind) {
    const auto code = static_cast<std::uint8_t>(kind);
    return (code & 0x7F) <= 6 ? GetRoutineKindText(code) : "#" + Code(code);
}

// " [a, b]" of the flags that are set; empty when none is.
std::string Flags(std::initializer_list<std::pair<bool, std::string>> flags) {
    std::string result;
    for (const auto& [set, text] : flags) {
        if (!set) continue;
        // An empty result marks the first flag that is set, not the first in the list. With packed
        // and deprecated both set the text is " [packed, deprecated]"; with only the second set it
        // is " [deprecated]".
        result += result.empty() ? " [" : ", ";
        result += text;
    }
    return result.empty() ? result : result + "]";
}

// Collects one text in its stream; a second call of Unit on the same dumper would append to the
// first.
class TDumper {
public:
    std::string Text() const { return out_.str(); }

    void Unit(const TOPascal_Unit& unit) {
        Line(0, "unit " + unit.Name + Flags({{unit.DeprecatedHint, "deprecated"}}));
        Line(1, "file " + QuotedDumpText(unit.FileName));
        Tags(1, unit.DocTags());
        Uses(1, "interface uses", unit.InterfaceUses());
        Uses(1, "implementation uses", unit.ImplementationUses());
        for (int i = 0; i < unit.InterfaceCount(); ++i) Interface(1, *unit.GetInterface(i));
        for (int i = 0; i < unit.ClassCount(); ++i) Class(1, *unit.GetClass(i));
        for (int i = 0; i < unit.RoutineGroupCount(); ++i) Group(1, "routine group", *unit.GetRoutineGroup(i));
        for (int i = 0; i < unit.EventTypeCount(); ++i) EventType(1, *unit.GetEventType(i));
        for (int i = 0; i < unit.OtherTypeCount(); ++i) {
            // Only records get a suffix; it brings its own leading space because Declaration joins
            // it straight to the name.
            const TOPascal_OtherType& type = *unit.GetOtherType(i);
            Declaration(1, "other type", type, type.KindFlag == TOPascal_OtherType::kRecordType ? " record" : "");
        }
        for (int i = 0; i < unit.VariableCount(); ++i) Declaration(1, "variable", *unit.GetVariable(i), "");
        for (int i = 0; i < unit.ConstantCount(); ++i) Declaration(1, "constant", *unit.GetConstant(i), "");
        for (int i = 0; i < unit.ResourceStringCount(); ++i)
            Declaration(1, "resource string", *unit.GetResourceString(i), "");
        // A unit without an implementation part gets no "implementation" line at all.
        if (unit.Implementation()) Implementation(1, *unit.Implementation());
    }

private:
    // Level 3, for example, indents by six spaces.
    void Line(int level, const std::string& text) { out_ << std::string(2 * level, ' ') << text << '\n'; }

    // A null list prints nothing, while an empty list or an empty group prints a marker line, so
    // the dump keeps these cases apart. Single tags come before the groups.
    void Tags(int level, const TJavaDocTags* tags) {
        if (!tags) return;
        if (tags->SingleTagCount() == 0 && tags->GroupCount() == 0) Line(level, "@ (empty tag list)");
        for (int i = 0; i < tags->SingleTagCount(); ++i) Tag(level, *tags->GetSingleTag(i));
        for (int i = 0; i < tags->GroupCount(); ++i) {
            const TJavaDocTagGroup& group = *tags->GetGroup(i);
            if (group.Count() == 0) Line(level, "@" + JavaDocTagTypeName(group.TagType) + " (empty group)");
            for (int j = 0; j < group.Count(); ++j) Tag(level, *group.GetTag(j));
        }
    }

    void Tag(int level, const TJavaDocTag& tag) {
        std::string text = "@" + JavaDocTagTypeName(tag.TagType);
        // An empty name is left out, but the content is printed even when empty, as a bare pair of
        // quotes.
        if (!tag.Name.empty()) text += " " + tag.Name;
        Line(level, text + " " + QuotedDumpText(tag.Content));
    }

    void Uses(int level, const std::string& label, const TStringList* names) {
        // Without a list there is no line; an empty list still prints its label and colon.
        if (!names) return;
        std::string text = label + ":";
        for (int i = 0; i < names->Count(); ++i) text += (i == 0 ? " " : ", ") + names->Strings(i);
        Line(level, text);
    }

    // The part that classes and interfaces share. Events go through Property as well, under their
    // own label.
    void Members(int level, const TOPascal_ClassOrInterface& type) {
        Tags(level, type.DocTags());
        for (int i = 0; i < type.MethodGroupCount(); ++i) Group(level, "method group", *type.GetMethodGroup(i));
        for (int i = 0; i < type.PropertyCount(); ++i) Property(level, "Property", *type.GetProperty(i));
        for (int i = 0; i < type.EventCount(); ++i) Property(level, "Event", *type.GetEvent(i));
    }

    void Interface(int level, const TOPascal_Interface& type) {
        // The parentheses are printed even when the ancestor name is empty.
        Line(level, "interface " + type.Name + "(" + type.AncestorName + ")" + Flags({{type.DeprecatedHint, "deprecated"}}));
        Members(level + 1, type);
    }

    void Class(int level, const TOPascal_Class& type) {
        Line(level, "class " + type.Name + "(" + type.AncestorName + ")" +
                        Flags({{type.IsPacked, "packed"}, {type.DeprecatedHint, "deprecated"}}));
        if (type.ImplementsInterfaces()) {
            std::string text = "implements";
            for (int i = 0; i < type.ImplementedInterfaceCount(); ++i)
                text += (i == 0 ? " " : ", ") + type.GetImplementedInterfaceName(i);
            Line(level + 1, text);
        }
        Members(level + 1, type);
    }

    void Group(int level, const std::string& label, const TOPascal_RoutineOrMethodGroup& group) {
        Line(level, label + " " + group.Name + Flags({{group.DeprecatedHint, "deprecated"}}));
        // The overloads are printed under the group's name, which is therefore passed along.
        for (int i = 0; i < group.Count(); ++i) Overload(level + 1, *group.GetRoutineOrMethod(i), group.Name);
    }

    // Puts the whole heading of one routine or method on a single line; reserved text, tags and
    // body follow one level deeper.
    void Overload(int level, const TOPascal_RoutineOrMethod& overload, const std::string& name) {
        std::string text = "#" + std::to_string(overload.OverloadIndex) + " " + KindName(overload.Kind) + " " + name +
                           "(" + overload.Parameters + ")";
        if (!overload.ResultType.empty()) text += ": " + overload.ResultType;
        text += " signature " + QuotedDumpText(overload.Signature);
        // A group can hold routines or methods behind the same base type. Visibility, binding,
        // calling convention, abstract and reintroduce exist only on methods, so the cast decides
        // whether they are printed.
        if (const auto* method = dynamic_cast<const TOPascal_Method*>(&overload)) {
            text += " " + VisibilityName(method->Visibility) + " " + TextOf(kBindings, method->Binding);
            if (!method->MessageExpression.empty()) text += " " + QuotedDumpText(method->MessageExpression);
            // Skipping None avoids a stray space before an empty name.
            if (method->CallingConvention != TOPascal_CallingConvention::None)
                text += " " + TextOf(kCallingConventions, method->CallingConvention);
            text += Flags({{method->IsAbstract, "abstract"},
                           {method->IsReintroduced, "reintroduce"},
                           {overload.IsOverload, "overload"}});
        } else {
            text += Flags({{overload.IsOverload, "overload"}});
        }
        Line(level, text);
        // Reserved text and body get a line only when they aren't empty, unlike the signature,
        // which is always shown.
        if (!overload.Reserved.empty()) Line(level + 1, "reserved " + QuotedDumpText(overload.Reserved));
        Tags(level + 1, overload.DocTags());
        if (!overload.Body.empty()) Line(level + 1, "body " + QuotedDumpText(overload.Body));
    }

    // "Published Property Width: Integer Read FWidth;", "Event" for events.
    void Property(int level, const std::string& label, const TOPascal_Property& property) {
        std::string declaration = property.GetDeclaration();
        // Counts on the declaration starting with the eight characters of "Property". For an
        // event, "Property OnClick" becomes "Event OnClick"; for a property the word is replaced
        // by itself.
        declaration.replace(0, std::string_view("Property").size(), label);
        Line(level, VisibilityName(property.Visibility) + " " + declaration +
                        Flags({{property.NoDefault, "nodefault"},
                               {property.IsRedeclaration, "redeclaration"},
                               {property.DeprecatedHint, "deprecated"}}));
        Tags(level + 1, property.DocTags());
    }

    void EventType(int level, const TOPascal_EventType& type) {
        std::string text = "event type " + type.Name + " = " + (type.IsProcedure ? "procedure" : "function") + "(" +
                           type.Parameters + ")";
        // A result type is shown whenever one is stored, whatever IsProcedure says.
        if (!type.ResultType.empty()) text += ": " + type.ResultType;
        Line(level, text + Flags({{type.DeprecatedHint, "deprecated"}}));
        Tags(level + 1, type.DocTags());
    }

    // Serves other types, variables, constants and resource strings, which differ here only in
    // label and suffix.
    void Declaration(int level, const std::string& label, const TOPascal_UnitLevelNamedSemanticObject& object,
                     const std::string& suffix) {
        Line(level, label + " " + object.Name + suffix + " " + QuotedDumpText(object.GetDeclarationText()) +
                        Flags({{object.DeprecatedHint, "deprecated"}}));
        Tags(level + 1, object.DocTags());
    }

    // Takes the common group type, so routines and methods of classes share it. Each
    // implementation gets one line with its signature and body.
    void Implementations(int level, const TOPascal_MethodOrRoutineImplementationGroup& group) {
        for (int i = 0; i < group.Count(); ++i) {
            const TOPascal_RoutineOrMethodImplementation& implementation = *group.GetImplementation(i);
            Line(level, "signature " + QuotedDumpText(implementation.Signature) + " body " + QuotedDumpText(implementation.Body));
        }
    }

    // Called at level 1, this puts routines and classes at level 2. A routine's implementations
    // then stand at level 3, and those of a class's method at level 4, below the method's name.
    void Implementation(int level, const TOPascal_UnitImplementation& implementation) {
        Line(level, "implementation");
        const TStringList& routines = implementation.RoutineImplementationGroups();
        for (int i = 0; i < routines.Count(); ++i) {
            const auto& group = *ItemAt<TOPascal_RoutineImplementationGroup>(routines, i);
            Line(level + 1, "routine " + group.Name);
            Implementations(level + 2, group);
        }
        const TStringList& classes = implementation.ClassImplementations();
        for (int i = 0; i < classes.Count(); ++i) {
            const auto& type = *ItemAt<TOPascal_ClassImplementation>(classes, i);
            Line(level + 1, "class " + type.Name);
            const TStringList& methods = type.MethodImplementationGroups();
            for (int j = 0; j < methods.Count(); ++j) {
                const auto& group = *ItemAt<TOPascal_MethodImplementationGroup>(methods, j);
                Line(level + 2, "method " + group.Name);
                Implementations(level + 3, group);
            }
        }
    }

    std::ostringstream out_;
};

}  // namespace

// Uses a fresh dumper for each call, so no text carries over between units.
std::string DumpUnit(const TOPascal_Unit& unit) {
    TDumper dumper;
    dumper.Unit(unit);
    return dumper.Text();
}

// Returns the text in double quotes on one line. A tab becomes a backslash and t, and a byte of
// value 1 becomes \x01.
std::string QuotedDumpText(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
            case '"': result += "\\\""; break;
            // Backslashes are doubled so that one in the text can't be mistaken for the start of
            // an escape.
            case '\\': result += "\\\\"; break;
            case '\r': result += "\\r"; break;
            case '\n': result += "\\n"; break;
            case '\t': result += "\\t"; break;
            default:
                // Plain char may be signed, and bytes from 0x80 up would then be negative and pass
                // this test. The cast keeps them out, so UTF-8 text is copied unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Needs five bytes: the backslash, the x, two hex digits and the terminating
                    // zero.
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(c));
                    result += buffer;
                } else {
                    result += c;
                }
        }
    }
    return result + "\"";
}

}  // namespace vessaro
