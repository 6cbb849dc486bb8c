// Writing the member lists of a class or interface and its ancestors.

#include "output/helpsource/members/member_lists.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "output/helpsource/members/member_objects.h"
#include "output/helpsource/members/pme_fragments.h"
#include "output/helpsource/members/pme_objects.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_ancestors.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

// Writes the property, method or event list of a type as one section for the type and one for each
// ancestor that still has something to show. The ancestor chain is collected first, nearest type
// first, and then walked once with a set of the names already written. For each type the accepted,
// unlisted members are picked, the section's owner and header are written, and each member is
// copied into the engine's shared PME object just before the fragment that reads it runs. That
// order matters, since the fragments see only what those objects hold at the time.
std::uint8_t Code(TOPascal_Visibility visibility) { return static_cast<std::uint8_t>(visibility); }

using TTypeChain = std::vector<const TOPascal_ClassOrInterface*>;

// The summary tag's content, empty without one.
const std::string& OwnSummary(const TOPascal_NamedSemanticObject* member) {
    // A static empty string lets the function return a reference in every case without pointing at
    // a temporary.
    static const std::string none;
    // A null member is accepted, because the ancestor search below passes on whatever MemberNamed
    // returns, null included.
    const TJavaDocTags* tags = member ? member->DocTags() : nullptr;
    const TJavaDocTag* summary = tags ? tags->FindSingleTag(TJavaDocTagType::Summary) : nullptr;
    return summary ? summary->Content : none;
}

// Searches only the type's own members of the one kind, ignoring case, and returns the first match
// or null. It does not ask the include calculator, so an ancestor's member can supply a summary
// even if it would not be listed itself.
const TOPascal_NamedSemanticObject* MemberNamed(const TOPascal_ClassOrInterface& type, const std::string& name,
                                                TPMEListKind kind) {
    switch (kind) {
        case TPMEListKind::Properties:
            for (int i = 0; i < type.PropertyCount(); ++i)
                if (AnsiSameText(type.GetProperty(i)->Name, name)) return type.GetProperty(i);
            break;
        case TPMEListKind::Methods:
            for (int i = 0; i < type.MethodGroupCount(); ++i)
                if (AnsiSameText(type.GetMethodGroup(i)->Name, name)) return type.GetMethodGroup(i);
            break;
        case TPMEListKind::Events:
            for (int i = 0; i < type.EventCount(); ++i)
                if (AnsiSameText(type.GetEvent(i)->Name, name)) return type.GetEvent(i);
            break;
    }
    return nullptr;
}

// The member's summary; for an override or redeclaration without one, that
// of the nearest ancestor's member of the name that has one. The chain runs
// from the member's type up.
const std::string& SummaryOf(const TOPascal_NamedSemanticObject& member, const TTypeChain& chain, size_t from,
                             TPMEListKind kind) {
    const std::string* summary = &OwnSummary(&member);
    // Starts one above the member's own type and stops at the first summary with text. With the
    // chain TButton, TControl, TObject and a TButton member without a summary, TControl is tried
    // first and TObject only if TControl has no such member or no text for it. If nothing is found
    // the result is empty.
    for (size_t i = from + 1; summary->empty() && i < chain.size(); ++i)
        summary = &OwnSummary(MemberNamed(*chain[i], member.Name, kind));
    return *summary;
}

// The unit declaring the type; empty for one outside the library.
const std::string& UnitNameOf(const TOPascal_ClassOrInterface& type) {
    static const std::string none;
    return type.GetUnit() ? type.GetUnit()->Name : none;
}

// The names listed so far, found ignoring case as Pascal does. They point
// into the model, which outlives the list.
struct TNameHash {
    std::size_t operator()(std::string_view name) const {
        // Upper-cases each character so that names TNameSame treats as equal get equal hashes, as
        // the set requires: "OnClick" and "ONCLICK" must meet in one bucket. A change to either
        // comparison has to be made in both. The cast to unsigned char keeps characters above 127
        // from being sign-extended into the upper bits.
        std::size_t hash = 14695981039346656037ull;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(AnsiUpperChar(c))) * 1099511628211ull;
        return hash;
    }
};
struct TNameSame {
    bool operator()(std::string_view a, std::string_view b) const { return AnsiSameText(a, b); }
};
using TListedNames = std::unordered_set<std::string_view, TNameHash, TNameSame>;

// The members of one type to list: those the calculator accepts whose name
// no nearer type has listed, so an override or a redeclaration is listed
// once, with the type that declares it last.
std::vector<const TOPascal_NamedSemanticObject*> EntriesOf(const TOPascal_ClassOrInterface& type,
                                                          IQ4RIncludeCalculator& calculator,
                                                          const TListedNames& listed, TPMEListKind kind) {
    std::vector<const TOPascal_NamedSemanticObject*> entries;
    // The full member count is an upper limit for the entries, so the vector does not grow while
    // it is filled.
    switch (kind) {
        case TPMEListKind::Properties: entries.reserve(static_cast<size_t>(type.PropertyCount())); break;
        case TPMEListKind::Methods: entries.reserve(static_cast<size_t>(type.MethodGroupCount())); break;
        case TPMEListKind::Events: entries.reserve(static_cast<size_t>(type.EventCount())); break;
    }
    auto add = [&](const TOPascal_NamedSemanticObject* member, bool accepted) {
        // Compares only with names from nearer types, since the set is not changed while one
        // type's entries are gathered. The acceptance flag is worked out by the caller, so the
        // calculator is asked about members that are already listed too.
        if (accepted && !listed.contains(member->Name)) entries.push_back(member);
    };
    switch (kind) {
        case TPMEListKind::Properties:
            for (int i = 0; i < type.PropertyCount(); ++i)
                add(type.GetProperty(i), calculator.IncludeProperty(type.GetProperty(i)));
            break;
        case TPMEListKind::Methods:
            for (int i = 0; i < type.MethodGroupCount(); ++i)
                add(type.GetMethodGroup(i), calculator.IncludeMethodGroup(type.GetMethodGroup(i)));
            break;
        case TPMEListKind::Events:
            for (int i = 0; i < type.EventCount(); ++i) add(type.GetEvent(i), calculator.IncludeEvent(type.GetEvent(i)));
            break;
    }
    return entries;
}

// Fills the PME object of the kind with the member of the chain's type at
// that position and writes its entry.
void WriteEntry(TqsVessaro_TemplatoEngine& engine, const TTypeChain& chain, size_t position,
                const TOPascal_NamedSemanticObject& member, TqsPMEFragments& fragments, TPMEListKind kind) {
    THelpSourceMemberObjects& members = engine.Members();
    const TOPascal_ClassOrInterface& type = *chain[position];
    const std::string& unit = UnitNameOf(type);
    const std::string& summary = SummaryOf(member, chain, position, kind);
    switch (kind) {
        case TPMEListKind::Properties: {
            // The casts in this switch are unchecked: the kind must be the one the member was
            // picked with in EntriesOf.
            const auto& property = static_cast<const TOPascal_Property&>(member);
            TqsTemplatoLanguage_PMEProperty& item = members.PMEProperty();
            item.SetItem(unit, type.Name, property.Name, Code(property.Visibility));
            item.SetSummary(summary);
            item.IsReadOnly = property.IsReadOnly();
            break;
        }
        case TPMEListKind::Methods: {
            const auto& group = static_cast<const TOPascal_MethodGroup&>(member);
            TqsTemplatoLanguage_PMEMethod& item = members.PMEMethod();
            // A method group makes one entry however many overloads it has, so one visibility has
            // to stand for the whole group.
            item.SetItem(unit, type.Name, group.Name, Code(group.MaxVisibility()));
            item.SetSummary(summary);
            // The item is reused for the next entry, so each flag is assigned every time, false
            // ones included.
            item.IsAbstract = group.IsAbstract();
            item.IsVirtual = group.IsVirtual();
            item.IsDynamic = group.IsDynamic();
            item.IsOverride = group.IsOverride();
            item.IsMessage = group.IsMessage();
            break;
        }
        case TPMEListKind::Events: {
            const auto& event = static_cast<const TOPascal_Event&>(member);
            members.PMEEvent().SetItem(unit, type.Name, event.Name, Code(event.Visibility));
            members.PMEEvent().SetSummary(summary);
            break;
        }
    }
    // Comes last because the fragment reads the item filled above.
    fragments.WriteEntry(engine);
}

}  // namespace

void WriteMemberList(TqsVessaro_TemplatoEngine& engine, const TOPascal_ClassOrInterface& documented,
                     TqsPMEFragments& fragments, TPMEListKind kind) {
    IQ4RIncludeCalculator& calculator = engine.GetIncludeCalculator();
    fragments.LookUp(engine);
    THelpSourceMemberObjects& members = engine.Members();
    // The documented type alone decides between the class and interface object, and that one
    // object serves the ancestors' sections as well. The casts give both branches a common type,
    // which the conditional operator needs.
    TqsTemplatoLanguage_PMEOwner& section =
        documented.IsClass() ? static_cast<TqsTemplatoLanguage_PMEOwner&>(members.PMEClass())
                             : static_cast<TqsTemplatoLanguage_PMEOwner&>(members.PMEInterface());
    TTypeChain chain;
    TOPascal_AncestorWalk walk(documented);
    // The walk starts on the documented type itself, so position 0 is that type and higher
    // positions are its ancestors.
    do {
        chain.push_back(&walk.Current());
    } while (walk.Next());
    TListedNames listed;
    // Going from nearest to farthest is what makes the nearest declaration win. If TButton
    // declares Caption and its ancestor TControl declares Caption and Width, the TButton section
    // shows Caption and the TControl section only Width.
    for (size_t position = 0; position < chain.size(); ++position) {
        const TOPascal_ClassOrInterface& type = *chain[position];
        const std::vector<const TOPascal_NamedSemanticObject*> entries = EntriesOf(type, calculator, listed, kind);
        // Skipped before the owner and header are written, so no empty section appears. A name the
        // calculator rejected here is not recorded, and an accepted ancestor member of that name
        // can still be listed.
        if (entries.empty()) continue;
        section.SetOwner(type.Name, UnitNameOf(type));
        // Tests the place in the chain, not whether a section was written before: if the
        // documented type has no entries, the first section carries the derived header.
        if (position == 0)
            fragments.WriteCurrentHeader(engine);
        else
            fragments.WriteDerivedHeader(engine);
        for (const TOPascal_NamedSemanticObject* member : entries) {
            WriteEntry(engine, chain, position, *member, fragments, kind);
            listed.insert(member->Name);
        }
    }
}

}  // namespace vessaro
