#pragma once
// Topic ids of names several units declare: the first declaration (in the
// order the units' topic files are made) keeps the id every output gives
// today; a later one of another unit gets its id made from the name
// qualified by its unit ("IDH_Class_UnitB.TFoo"), so each declaration has a
// page of its own. The build makes one table for all outputs and hands the
// outputs' symbol link translators a wrapper that answers the qualified ids.

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/base/object.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

class SerialWorker;
class TOPascal_Unit;

// A declaration of a unit: its symbol's kind and names (the unit, the
// unit-level name, the member) and the unit's file.
struct TDeclaredSymbol {
    TqsSymbolKind Kind = TqsSymbolKind::Class;
    std::string Unit;
    std::string Name;
    std::string Member;
    std::string File;

    void FillSymbol(TqsSymbolName& symbol) const { symbol.SetSymbol(Kind, Unit, Name, Member); }
};

// Two units giving one topic id: the first keeps it, the later one gets
// QualifiedID. The places are "FILE:LINE:COLUMN", or the file alone when
// the declaration is not found in it (declaration_places.h).
struct TTopicIDClash {
    TDeclaredSymbol First;
    TDeclaredSymbol Later;
    std::string FirstPlace;
    std::string LaterPlace;
    std::string ID;
    std::string QualifiedID;
};

// Counted, so that a translator made with it keeps it (the build keeps it
// in an object variable as well).
class TqsTopicIDClashes : public TObject, public TInterfacedObject {
public:
    // The declarations of one unit after another, each unit's in its own
    // order; ids are compared ignoring ASCII case, as topics are found. Two
    // declarations of one unit giving one id (overloads) are no clash.
    // The clash it finds has no places yet: FindPlaces fills them.
    void Declare(IVessaro_SymbolLinkTranslator& translator, const TDeclaredSymbol& declaration);
    // The same with the declaration's id the translator made (on another
    // thread, say).
    void Declare(IVessaro_SymbolLinkTranslator& translator, const TDeclaredSymbol& declaration,
                 const std::string& id);
    // The same with the id's key (TopicIDKey, made on another thread, say);
    // the declaration's names and the key may be taken.
    void Declare(IVessaro_SymbolLinkTranslator& translator, TDeclaredSymbol&& declaration, const std::string& id,
                 std::string&& key);
    // Fills the places of the clashes found so far, reading each file once
    // (on the work threads).
    void FindPlaces();
    // After the last declaration: lets go of the index of every declaration
    // (in a large library megabytes kept to the end of the build), keeping
    // the clashes and their look-up. A declaration after it finds no clash.
    // With a worker, the index is freed on its thread.
    void ForgetDeclarations(SerialWorker* freer = nullptr);

    // The id of the unit's declaration whose plain id is given: the
    // qualified id of a later declaration, else null.
    const std::string* QualifiedTopicID(std::string_view id, std::string_view unit) const;
    const std::deque<TTopicIDClash>& Clashes() const { return clashes_; }
    // The build's warning: "LATERPLACE: the class UnitB.TFoo has the topic
    // id IDH_Class_TFoo of the class UnitA.TFoo declared at FIRSTPLACE; its
    // topic is IDH_Class_UnitB.TFoo."
    static std::string Describe(const TTopicIDClash& clash);

private:
    // The first declaration of an id, kept for every declaration of the
    // library: its file is an index into files_.
    struct First {
        First(TqsSymbolKind kind, std::string unit, std::string name, std::string member, size_t file)
            : Kind(kind), Unit(std::move(unit)), Name(std::move(name)), Member(std::move(member)), File(file) {}
        TqsSymbolKind Kind;
        std::string Unit;
        std::string Name;
        std::string Member;
        size_t File;
    };
    // Lower-case id to the first declaration giving it.
    std::unordered_map<std::string, First> first_;
    // The units' files, each once.
    std::vector<std::string> files_;
    // The later declaration's unit and plain id, compared ignoring ASCII
    // case without a copy (every link of every page asks), to the clash.
    struct UnitAndID {
        std::string_view Unit;
        std::string_view ID;
    };
    struct UnitAndIDHash {
        using is_transparent = void;
        size_t operator()(const UnitAndID& key) const;
    };
    struct SameUnitAndID {
        using is_transparent = void;
        bool operator()(const UnitAndID& a, const UnitAndID& b) const;
    };
    std::unordered_map<UnitAndID, size_t, UnitAndIDHash, SameUnitAndID> qualified_;
    // A deque: the keys of qualified_ view its strings.
    std::deque<TTopicIDClash> clashes_;

    // taken, when given, is the declaration itself, whose names may go.
    void DeclareKeyed(IVessaro_SymbolLinkTranslator& translator, const TDeclaredSymbol& declaration,
                      const std::string& id, std::string&& key, TDeclaredSymbol* taken);
};

// The key two ids that find one topic share: the id in ASCII lower case.
std::string TopicIDKey(std::string_view id);

// The declarations of the unit that get topic ids of their own outside the
// unit: classes and interfaces with their properties, methods and events,
// other types and event types, variables, constants and resource strings
// (routines' ids name their unit already).
std::vector<TDeclaredSymbol> DeclaredSymbolsOf(const TOPascal_Unit& unit);

// The translator answers the qualified id of a later declaration whose
// symbol names its unit; every other id as the inner translator makes it.
// Without clashes the inner translator itself is returned.
IntfPtr<IVessaro_SymbolLinkTranslator> WithUnitQualifiedIDs(IntfPtr<IVessaro_SymbolLinkTranslator> inner,
                                                            TqsTopicIDClashes* clashes);

}  // namespace vessaro
