// The table of topic ids several units' declarations give, and the
// translator that answers the later declarations' qualified ids.

#include "output/topics/topic_id_clashes.h"

#include <memory>

#include "foundation/base/errors.h"
#include "foundation/base/serial_worker.h"
#include "foundation/files/parallel_pieces.h"
#include "output/topics/declaration_places.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

// Finds topic ids that declarations of different units share and gives each later unit's
// declaration an id qualified by its unit. DeclaredSymbolsOf lists a unit's declarations, Declare
// compares each with the first holder of its id and records a clash, and a wrapping translator
// then answers the qualified ids for links. Declarations must arrive in the order that decides who
// keeps the plain id. FindPlaces has to run before Describe can name source positions, and
// ForgetDeclarations only after the last declaration. Ids and units are compared ignoring ASCII
// case throughout, by the index keys, the hash and the comparison alike.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Changes A to Z only, the same folding as in AsciiLower, and leaves bytes above 127 alone
// whatever the locale.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

// The kinds whose ids name no unit.
bool MayClash(TqsSymbolKind kind) {
    switch (kind) {
        case TqsSymbolKind::Class:
        case TqsSymbolKind::Interface:
        case TqsSymbolKind::OtherType:
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::ClassEvent:
        case TqsSymbolKind::InterfaceProperty:
        case TqsSymbolKind::InterfaceMethod:
        case TqsSymbolKind::InterfaceEvent:
        case TqsSymbolKind::Variable:
        case TqsSymbolKind::Constant:
        case TqsSymbolKind::ResourceString:
            return true;
        // Units, routines and the database kinds, among others, are never qualified; DeclareKeyed
        // asserts that none of them is declared.
        default:
            return false;
    }
}

const char* KindText(TqsSymbolKind kind) {
    switch (kind) {
        case TqsSymbolKind::Class:
            return "class";
        case TqsSymbolKind::Interface:
            return "interface";
        case TqsSymbolKind::ClassProperty:
        case TqsSymbolKind::InterfaceProperty:
            return "property";
        case TqsSymbolKind::ClassMethod:
        case TqsSymbolKind::InterfaceMethod:
            return "method";
        case TqsSymbolKind::ClassEvent:
        case TqsSymbolKind::InterfaceEvent:
            return "event";
        case TqsSymbolKind::Variable:
            return "variable";
        case TqsSymbolKind::Constant:
            return "constant";
        case TqsSymbolKind::ResourceString:
            return "resource string";
        default:
            // Also the word for OtherType, which covers event types too.
            return "type";
    }
}

// Builds for example "class UnitB.TFoo", or "method UnitB.TFoo.Bar" when there is a member.
std::string Named(const TDeclaredSymbol& declared) {
    std::string name = std::string(KindText(declared.Kind)) + " " + declared.Unit + "." + declared.Name;
    if (!declared.Member.empty()) name += "." + declared.Member;
    return name;
}

// Wraps the translator of an output and swaps in the qualified id where the table has one. It
// holds counted references to both, so the table lives at least as long as the wrapper.
class TUnitQualifyingSymbolLinkTranslator : public TInterfacedObject, public IVessaro_SymbolLinkTranslator {
public:
    TUnitQualifyingSymbolLinkTranslator(IntfPtr<IVessaro_SymbolLinkTranslator> inner,
                                        IntfPtr<TqsTopicIDClashes> clashes)
        : inner_(std::move(inner)), clashes_(std::move(clashes)) {}

    std::string SymbolToTopicID(const TqsSymbolName& symbol) override {
        std::string id = inner_->SymbolToTopicID(symbol);
        // Without a unit name it cannot be told which declaration is meant, so the plain id, that
        // of the first declaration, stands.
        if (symbol.OuterName.empty() || !MayClash(symbol.Kind)) return id;
        // The look-up goes by the plain id, so the inner translator must be asked first.
        const std::string* qualified = clashes_->QualifiedTopicID(id, symbol.OuterName);
        return qualified ? *qualified : id;
    }

private:
    IntfPtr<IVessaro_SymbolLinkTranslator> inner_;
    IntfPtr<TqsTopicIDClashes> clashes_;
};

// Appends the members after their owner's own entry, with the class or interface kind chosen once
// for the whole type. Methods are added per group, so overloads in one group make one declaration.
void AddMembers(std::vector<TDeclaredSymbol>& declared, const TOPascal_Unit& unit,
                const TOPascal_ClassOrInterface& type) {
    const bool isClass = type.IsClass();
    using K = TqsSymbolKind;
    auto add = [&](const std::string& member, K classKind, K interfaceKind) {
        declared.push_back({isClass ? classKind : interfaceKind, unit.Name, type.Name, member, unit.FileName});
    };
    for (int i = 0; i < type.PropertyCount(); ++i)
        add(type.GetProperty(i)->Name, K::ClassProperty, K::InterfaceProperty);
    for (int i = 0; i < type.MethodGroupCount(); ++i)
        add(type.GetMethodGroup(i)->Name, K::ClassMethod, K::InterfaceMethod);
    for (int i = 0; i < type.EventCount(); ++i) add(type.GetEvent(i)->Name, K::ClassEvent, K::InterfaceEvent);
}

}  // namespace

void TqsTopicIDClashes::Declare(IVessaro_SymbolLinkTranslator& translator, const TDeclaredSymbol& declaration) {
    TqsSymbolName symbol;
    declaration.FillSymbol(symbol);
    Declare(translator, declaration, translator.SymbolToTopicID(symbol));
}

void TqsTopicIDClashes::Declare(IVessaro_SymbolLinkTranslator& translator, const TDeclaredSymbol& declaration,
                                const std::string& id) {
    DeclareKeyed(translator, declaration, id, TopicIDKey(id), nullptr);
}

// Passes the declaration twice, once to read and once as the object whose names may be moved out.
// The caller must not rely on its names afterwards.
void TqsTopicIDClashes::Declare(IVessaro_SymbolLinkTranslator& translator, TDeclaredSymbol&& declaration,
                                const std::string& id, std::string&& key) {
    DeclareKeyed(translator, declaration, id, std::move(key), &declaration);
}

// Gives the id to its first declaration and records a clash when another unit comes with the same
// id. With UnitA, UnitB and UnitC all declaring TFoo, UnitA keeps the plain id and two clashes are
// recorded, both against UnitA.
void TqsTopicIDClashes::DeclareKeyed(IVessaro_SymbolLinkTranslator& translator, const TDeclaredSymbol& declaration,
                                     const std::string& id, std::string&& key, TDeclaredSymbol* taken) {
    QS_ASSERT(MayClash(declaration.Kind) && !declaration.Unit.empty(), "L1Vessaro_LinkTranslators");
    // A symbol without a topic id has no topic that could clash.
    if (id.empty()) return;
    TqsSymbolName symbol;
    // Only the last entry is compared, which keeps each file once as long as a unit's declarations
    // arrive together.
    if (files_.empty() || files_.back() != declaration.File) files_.push_back(declaration.File);
    const size_t file = files_.size() - 1;
    // The names are taken only when the id is new: the declaration is
    // compared with the earlier one otherwise.
    const auto [found, added] =
        taken ? first_.try_emplace(std::move(key), taken->Kind, std::move(taken->Unit), std::move(taken->Name),
                                   std::move(taken->Member), file)
              : first_.try_emplace(std::move(key), declaration.Kind, declaration.Unit, declaration.Name,
                                   declaration.Member, file);
    const First& earlier = found->second;
    // The test of added has to come first: when the entry is new, the declaration's names may have
    // been moved into it and its unit may no longer be read. When the id was known, try_emplace
    // has moved nothing, and the declaration is still whole for the steps below.
    if (added || SameAscii(earlier.Unit, declaration.Unit)) return;
    // A later unit may give the id more than once, as with overloads; one clash for each unit and
    // id is enough.
    if (qualified_.count(UnitAndID{declaration.Unit, id})) return;
    const TDeclaredSymbol first{earlier.Kind, earlier.Unit, earlier.Name, earlier.Member, files_[earlier.File]};
    first.FillSymbol(symbol);
    // The id in the first declaration's spelling, which may differ in case from the later one's.
    const std::string firstID = translator.SymbolToTopicID(symbol);
    // The name qualified by its unit makes the id, as "Unit.Name" is written
    // in Pascal.
    symbol.SetSymbol(declaration.Kind, declaration.Unit, declaration.Unit + "." + declaration.Name,
                     declaration.Member);
    // The places are found by FindPlaces, each file read once.
    TTopicIDClash clash{first, declaration, {}, {}, firstID, translator.SymbolToTopicID(symbol)};
    // The map's keys must view the strings of the stored clash, not those of the local one.
    // Growing the deque at its end does not move its elements, so the views stay valid; Later.Unit
    // and ID must not change once recorded.
    const TTopicIDClash& recorded = clashes_.emplace_back(std::move(clash));
    qualified_.emplace(UnitAndID{recorded.Later.Unit, recorded.ID}, clashes_.size() - 1);
}

// Groups the wanted declarations by file, looks each file up once, and writes the answers straight
// into the clashes. Element d of places receives the answer for element d of declarations.
void TqsTopicIDClashes::FindPlaces() {
    // The declarations each file is asked for, the files in the order the
    // clashes name them.
    struct FilePlaces {
        std::string file;
        std::vector<OwnerAndName> declarations;
        std::vector<std::string*> places;
    };
    std::vector<FilePlaces> files;
    // The keys view File strings inside the clashes, which stay where they are during this call.
    std::unordered_map<std::string_view, size_t> fileIndex;
    auto ask = [&](const TDeclaredSymbol& d, std::string& place) {
        // Offers the next free index; if the file is known already, emplace keeps the old index
        // and adds nothing.
        const auto [at, added] = fileIndex.emplace(d.File, files.size());
        if (added) files.push_back({d.File, {}, {}});
        FilePlaces& file = files[at->second];
        // A member is looked up under its owner, a unit-level name under an empty owner.
        file.declarations.push_back(d.Member.empty() ? OwnerAndName{{}, d.Name} : OwnerAndName{d.Name, d.Member});
        file.places.push_back(&place);
    };
    for (TTopicIDClash& clash : clashes_) {
        // Makes a repeated call cheap: clashes whose places were filled earlier are not looked up
        // again.
        if (!clash.FirstPlace.empty() && !clash.LaterPlace.empty()) continue;
        ask(clash.First, clash.FirstPlace);
        ask(clash.Later, clash.LaterPlace);
    }
    // Libraries of generated units share many names: thousands of clashes
    // over large files.
    std::vector<std::vector<std::string>> found(files.size());
    // The first function reads and may run on other threads. It writes only its own element of
    // found, which was sized beforehand so that nothing moves. The second function hands the
    // results over to the clashes.
    RunPiecesInOrder(
        static_cast<int>(files.size()),
        [&](int i) { found[i] = DeclarationPlaces(files[i].file, files[i].declarations); },
        [&](int i) {
            for (size_t d = 0; d < found[i].size(); ++d) *files[i].places[d] = std::move(found[i][d]);
            found[i].clear();
        });
}

// Swaps the index out, leaving the members empty at once, wherever the memory is freed later. Both
// containers go together because the entries of first_ refer to files_ by position. The clashes
// hold their own copies of the names and files, so look-ups go on working.
void TqsTopicIDClashes::ForgetDeclarations(SerialWorker* freer) {
    auto first = std::make_shared<std::unordered_map<std::string, First>>();
    auto files = std::make_shared<std::vector<std::string>>();
    first->swap(first_);
    files->swap(files_);
    // The worker's task takes over both pointers, so the release happens on its thread. Without a
    // worker they are released when this method returns.
    if (freer) freer->Post([first = std::move(first), files = std::move(files)]() mutable {
        first.reset();
        files.reset();
    });
}

// Two ids have equal keys exactly when SameAscii finds them equal, so first_ and qualified_ agree
// on what one id is.
std::string TopicIDKey(std::string_view id) { return AsciiLower(id); }

// Points into the stored clash, so the result is good only while the table lives. The arguments
// are only viewed, not copied.
const std::string* TqsTopicIDClashes::QualifiedTopicID(std::string_view id, std::string_view unit) const {
    if (qualified_.empty()) return nullptr;
    const auto found = qualified_.find(UnitAndID{unit, id});
    return found == qualified_.end() ? nullptr : &clashes_[found->second].QualifiedID;
}

// Hashes the lower-cased bytes, so that keys equal under SameUnitAndID land in the same bucket;
// the two must fold case alike.
size_t TqsTopicIDClashes::UnitAndIDHash::operator()(const UnitAndID& key) const {
    size_t hash = 14695981039346656037ull;
    for (const std::string_view part : {key.Unit, key.ID}) {
        // The unsigned cast keeps a byte above 127 from being sign-extended over the upper bits of
        // the hash.
        for (const char c : part) hash = (hash ^ static_cast<unsigned char>(LowerChar(c))) * 1099511628211ull;
        // Marks the end of each part, so that unit "AB" with id "C" does not feed the same bytes
        // as "A" with "BC".
        hash = (hash ^ 0xFFu) * 1099511628211ull;
    }
    return hash;
}

bool TqsTopicIDClashes::SameUnitAndID::operator()(const UnitAndID& a, const UnitAndID& b) const {
    return SameAscii(a.Unit, b.Unit) && SameAscii(a.ID, b.ID);
}

// Needs the places filled first; before FindPlaces has run, both positions in the text are empty.
std::string TqsTopicIDClashes::Describe(const TTopicIDClash& clash) {
    return clash.LaterPlace + ": the " + Named(clash.Later) + " has the topic id " + clash.ID + " of the " +
           Named(clash.First) + " declared at " + clash.FirstPlace + "; its topic is " + clash.QualifiedID +
           ".";
}

// Lists each type directly before its members, then the remaining unit-level names kind by kind.
// Every entry carries the unit's name and file, which Declare needs to tell units apart.
std::vector<TDeclaredSymbol> DeclaredSymbolsOf(const TOPascal_Unit& unit) {
    std::vector<TDeclaredSymbol> declared;
    using K = TqsSymbolKind;
    auto add = [&](const std::string& name, K kind) { declared.push_back({kind, unit.Name, name, {}, unit.FileName}); };
    for (int i = 0; i < unit.ClassCount(); ++i) {
        add(unit.GetClass(i)->Name, K::Class);
        AddMembers(declared, unit, *unit.GetClass(i));
    }
    for (int i = 0; i < unit.InterfaceCount(); ++i) {
        add(unit.GetInterface(i)->Name, K::Interface);
        AddMembers(declared, unit, *unit.GetInterface(i));
    }
    for (int i = 0; i < unit.OtherTypeCount(); ++i) add(unit.GetOtherType(i)->Name, K::OtherType);
    // Event types go in as OtherType, so their ids are made like those of any other type.
    for (int i = 0; i < unit.EventTypeCount(); ++i) add(unit.GetEventType(i)->Name, K::OtherType);
    for (int i = 0; i < unit.VariableCount(); ++i) add(unit.GetVariable(i)->Name, K::Variable);
    for (int i = 0; i < unit.ConstantCount(); ++i) add(unit.GetConstant(i)->Name, K::Constant);
    for (int i = 0; i < unit.ResourceStringCount(); ++i)
        add(unit.GetResourceString(i)->Name, K::ResourceString);
    return declared;
}

// Has to be called after the declarations: while the table is empty the inner translator comes
// back unwrapped, and clashes found later would not reach it. A null table or a null inner
// translator also returns inner as it is.
IntfPtr<IVessaro_SymbolLinkTranslator> WithUnitQualifiedIDs(IntfPtr<IVessaro_SymbolLinkTranslator> inner,
                                                            TqsTopicIDClashes* clashes) {
    if (!clashes || clashes->Clashes().empty() || !inner) return inner;
    return IntfPtr<IVessaro_SymbolLinkTranslator>(
        new TUnitQualifyingSymbolLinkTranslator(std::move(inner), IntfPtr<TqsTopicIDClashes>(clashes)));
}

}  // namespace vessaro
