// The commands of the documentation steps of a help build: See-tag
// completion of one text, and property-documentation inheritance over units
// parsed as one project.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/markup/markup_parser_registration.h"
#include "output/docs/doc_inheritance_logic.h"
#include "output/docs/see_tag_completer.h"
#include "output/docs/simple_property_doc_inheritance_handler.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/unit_structure.h"
#include "tools/tool_commands.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

namespace {

// Shared by the usage error and the command table, so both show the same syntax.
const char* const kCompleteUsage = "(--class NAME | --interface NAME) <text>";

// Completes one text as if it stood in the documentation of the named type. The type is only a
// name here: no unit is parsed to look it up.
int CompleteSeeTagsOfText(const std::vector<std::string>& args, std::ostream& out) {
    std::string typeName;
    bool isInterface = false;
    std::vector<std::string> texts;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Taken only while no type is set. A second --class or --interface, or one at the end
        // without a name, falls through to the next branch and becomes a usage error.
        if ((args[i] == "--class" || args[i] == "--interface") && i + 1 < args.size() && typeName.empty()) {
            isInterface = args[i] == "--interface";
            typeName = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            usage = true;
        } else {
            texts.push_back(args[i]);
        }
    }
    // Usage errors go to stderr with exit code 2, which leaves the output stream for the completed
    // text alone.
    if (usage || typeName.empty() || texts.size() != 1) {
        std::cerr << "vessaro-tool: usage: vessaro-tool seetags complete " << kCompleteUsage << '\n';
        return 2;
    }
    RegisterMarkupParser();
    const IntfPtr<TL1Vessaro_SeeTagCompleter> completer(new TL1Vessaro_SeeTagCompleter);
    // The name and the kind of type are the context for the completion, so both are set before
    // Complete runs.
    completer->SetCurrentTypeName(typeName);
    completer->SetCurrentTypeIsInterface(isInterface);
    out << completer->Complete(texts[0]) << '\n';
    return 0;
}

// Hands every call on and reports the members that took tags: the member,
// where from, and the types of the tags it gained.
class TReportingDocInheritanceHandler final : public TInterfacedObject, public IPropertyDocInheritanceHandler {
public:
    // Keeps a reference to the stream, which has to outlive the handler.
    explicit TReportingDocInheritanceHandler(std::ostream& out) : out_(out) {}

    // The wrapped handler changes the member in place and returns nothing, so the gain is found by
    // counting the tags before and after the call. The first count must therefore come before the
    // handler runs.
    void InheritFromAncestorMember(TOPascal_Property* ancestorMember, TOPascal_Property* member) override {
        const std::vector<int> before = Counts(*member);
        handler_->InheritFromAncestorMember(ancestorMember, member);
        Report(*member, OwnerName(*ancestorMember) + "." + ancestorMember->Name, before);
    }
    void InheritFromEventType(TOPascal_EventType* eventType, TOPascal_Event* event) override {
        const std::vector<int> before = Counts(*event);
        handler_->InheritFromEventType(eventType, event);
        // An event type is named without an owner, so a line reads like "TButton.OnClick from
        // TNotifyEvent: ..." where an ancestor member would show as "TOwner.Member".
        Report(*event, eventType->Name, before);
    }

private:
    static std::string OwnerName(const TOPascal_Property& member) {
        // A member without an owner prints as "?" in place of its class, which keeps the report
        // from following a null pointer.
        return member.Owner ? member.Owner->Name : std::string("?");
    }
    // Gives one count per tag type, indexed by the type's number. A member without tags gives all
    // zeros, so its first tags show up as a gain.
    static std::vector<int> Counts(const TOPascal_Property& member) {
        std::vector<int> counts(kJavaDocTagTypeCount, 0);
        if (const TJavaDocTags* tags = member.DocTags())
            for (int type = 0; type < kJavaDocTagTypeCount; ++type)
                counts[static_cast<size_t>(type)] = tags->TagCount(static_cast<TJavaDocTagType>(type));
        return counts;
    }
    // Names the tag types whose count grew. With counts {0, 2} before and {1, 2} after, only the
    // first type is named; when no count grew, no line is printed.
    void Report(const TOPascal_Property& member, const std::string& source, const std::vector<int>& before) {
        const std::vector<int> after = Counts(member);
        std::string taken;
        for (int type = 0; type < kJavaDocTagTypeCount; ++type)
            if (after[static_cast<size_t>(type)] > before[static_cast<size_t>(type)])
                taken += (taken.empty() ? "" : ", ") + JavaDocTagTypeName(static_cast<TJavaDocTagType>(type));
        if (!taken.empty()) out_ << OwnerName(member) << "." << member.Name << " from " << source << ": " << taken << '\n';
    }

    std::ostream& out_;
    // Does the real inheriting; this class only watches it.
    IntfPtr<IPropertyDocInheritanceHandler> handler_{new TSimple_PropertyDocInheritanceHandler};
};

const char* const kInheritUsage = "[-D DEFINE]... [-I DIRECTORY]... <unit-file>...";

int InheritDocumentation(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::vector<std::string> files;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Asked first, so that its own options are used up before the test below, which takes
        // whatever starts with a dash as a usage error. An empty argument is a usage error too.
        if (units.Read(args, i)) continue;
        if (!args[i].empty() && args[i][0] != '-')
            files.push_back(args[i]);
        else
            usage = true;
    }
    if (usage || files.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool docs inherit " << kInheritUsage << '\n';
        return 2;
    }
    const UnitsAsProject parsed = ParseUnitsAsProject(files, units);
    const IntfPtr<TQ4RUnitStructure> structure = parsed.units.Structure;
    int failed = 0;
    // Relies on parsed.files having the same order as files: the parsed name is used for the
    // lookup, the name as typed for the message. A file that was left out on purpose isn't a
    // failure, and the remaining units are still worked on.
    for (size_t i = 0; i < files.size(); ++i)
        if (!structure->FindUnitByFileName(parsed.files[i]) && !structure->IsLeftOutFile(parsed.files[i])) {
            out << files[i] << ": not parsed (vessaro-tool pascal parse shows why)\n";
            ++failed;
        }
    // The reporting handler stands where the plain one would, so the lines are printed while the
    // logic runs and no pass over the classes is needed afterwards.
    const IntfPtr<TQ4RDocInheritanceLogic> logic(new TQ4RDocInheritanceLogic(
        IntfPtr<IPropertyDocInheritanceHandler>(new TReportingDocInheritanceHandler(out)),
        IntfPtr<IqsEventTypeProvider>(structure.get())));
    // Only classes without an ancestor start a run. With TChild under TBase, the run starts at
    // TBase, and TChild is left to the logic's way down.
    for (int i = 0; i < structure->ClassCount(); ++i)
        if (!structure->GetClass(i)->Ancestor) logic->Run(structure->GetClass(i));
    // Exit code 1 says that some file wasn't parsed, even though documentation was inherited among
    // the others; 2 is kept for usage errors.
    return failed > 0 ? 1 : 0;
}

}  // namespace

void AddDocsCommands(CommandTable& table) {
    table.push_back({"seetags complete", kCompleteUsage,
                     "completes the See and xJump links of a unit-doc text as inside the documentation of that "
                     "class or interface: a link to a member without a type gains the type; prints the text",
                     kAnyArgumentCount, CompleteSeeTagsOfText});
    table.push_back({"docs inherit", kInheritUsage,
                     "parses the files as the units of one project and hands documentation down from every root "
                     "class; prints each member that took tags, where from, and the types of the tags it took",
                     kAnyArgumentCount, InheritDocumentation});
}

}  // namespace vessaro::tool
