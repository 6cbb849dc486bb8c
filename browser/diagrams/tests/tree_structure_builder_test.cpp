/*
 * Feeds pairs of parent and child names to the structure builder and compares the resulting
 * forest, written as Parent(Child Child), with the expected text. The first tests cover how pairs
 * join into trees and which are skipped with a developer warning. The later ones cut the diagram
 * of one class out of the forest into a target node: the chain of its ancestors and its whole
 * subtree. Unknown names and diagrams too deep to store must raise an exception.
 */
#include "browser/diagrams/tree_structure_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/diagram/tree_diagram_node.h"
#include "browser/diagrams/tests/dev_warnings_logger.h"
#include "sourceanalysis/tests/tree_shape.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Every tree of the forest, in root order.
std::string Forest(const TL1TreeStructureBuilder& builder) {
    std::string text;
    for (int i = 0; i < builder.Roots().Count(); ++i)
        text += (i ? " " : "") + Shape(*static_cast<TqsTreeNode*>(builder.Roots().Objects(i)));
    return text;
}

std::string Names(const TStringList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) text += (i ? " " : "") + list[i];
    return text;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct ForestCase {
    const char* what;
    Pairs pairs;
    std::string forest;
    std::string members;
    int warnings;
};

TEST(TL1TreeStructureBuilder, PairsInAnyOrderMakeTrees) {
    // Pairs are taken in order and the earlier one wins. With (B, A) and then (A, B), the second
    // would put B below its own descendant, so it is skipped with one warning and B stays the
    // root. Members are the classes that got a parent, the empty-named one included; a class
    // naming itself becomes a root but no member.
    const std::vector<ForestCase> cases = {
        {"child before its parent's pair", {{"TBase", "TChild"}, {"TRoot", "TBase"}}, "TRoot(TBase(TChild))",
         "TBase TChild", 0},
        {"siblings sorted ignoring case", {{"R", "b"}, {"R", "A"}, {"R", "c"}}, "R(A b c)", "A b c", 0},
        {"an unknown ancestor is a root", {{"", "TFirst"}, {"TObject", "TSecond"}}, "(TFirst) TObject(TSecond)",
         "TFirst TSecond", 0},
        {"two classes naming each other", {{"B", "A"}, {"A", "B"}}, "B(A)", "A", 1},
        {"a cycle through three", {{"B", "A"}, {"C", "B"}, {"A", "C"}}, "C(B(A))", "A B", 1},
        {"a class naming itself", {{"TSelf", "TSelf"}}, "TSelf", "", 1},
        {"naming itself in other case", {{"tself", "TSelf"}, {"TSelf", "TOther"}}, "TSelf(TOther)", "TOther", 1},
        {"a second ancestor for a child", {{"A", "C"}, {"B", "C"}}, "A(C)", "C", 1},
    };
    for (const ForestCase& c : cases) {
        // Each case has its own logger, so its warnings are counted alone. The scope is declared
        // after the logger and so ends before it.
        DevWarningsLogger logger;
        LoggerScope scope(logger);
        TL1TreeStructureBuilder builder;
        for (const auto& [parent, child] : c.pairs) builder.AddPair(parent, child);
        EXPECT_EQ(Forest(builder), c.forest) << c.what;
        EXPECT_EQ(Names(builder.Members()), c.members) << c.what;
        EXPECT_EQ(static_cast<int>(logger.warnings.size()), c.warnings) << c.what;
    }
}

TEST(TL1TreeStructureBuilder, ASkippedPairNamesBothClasses) {
    DevWarningsLogger logger;
    LoggerScope scope(logger);
    TL1TreeStructureBuilder builder;
    builder.AddPair("B", "A");
    builder.AddPair("A", "B");
    // An ASSERT, since the next check reads the first warning and must not run without one.
    ASSERT_EQ(logger.warnings.size(), 1u);
    EXPECT_THAT(logger.warnings[0], testing::HasSubstr("(A, B)"));
}

TEST(TL1TreeStructureBuilder, OnlyARootCanStopBeingOne) {
    TL1TreeStructureBuilder builder;
    builder.AddPair("R", "A");
    try {
        builder.NodeIsNoLongerRoot(builder.FindRootOrNode("A"));
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("The argument node named: A was not a root node!"));
    }
    // Names are found whatever their case. LastFoundAsRoot speaks of the latest lookup, so the
    // lookup has to stand first in the condition.
    EXPECT_TRUE(builder.FindRootOrNode("r") != nullptr && builder.LastFoundAsRoot());
    EXPECT_TRUE(builder.FindRootOrNode("a") != nullptr && !builder.LastFoundAsRoot());
}

struct CutCase {
    const char* name;
    std::string diagram;
};

TEST(TL1TreeStructureBuilder, CutsTheAncestorChainAndTheSubtree) {
    TL1TreeDiagramStructureBuilder builder;
    const Pairs pairs = {{"R", "A"}, {"R", "S"}, {"A", "B"}, {"A", "Z"}, {"B", "C"}, {"B", "Y"},
                         {"C", "D"}, {"C", "E"}, {"E", "F"}, {"", "TLone"}, {"Q", "Q"}};
    for (const auto& [parent, child] : pairs) builder.AddPair(parent, child);
    // Above the class only the direct line is kept, below it everything. For C that drops S, Z and
    // Y, the siblings along the line R, A, B, but keeps D and E(F); for F even D goes. TLone hangs
    // below the empty-named root, so its diagram starts with an empty name.
    const std::vector<CutCase> cases = {
        {"C", "R(A(B(C(D E(F)))))"},
        {"c", "R(A(B(C(D E(F)))))"},
        {"R", "R(A(B(C(D E(F)) Y) Z) S)"},
        {"A", "R(A(B(C(D E(F)) Y) Z))"},
        {"F", "R(A(B(C(E(F)))))"},
        {"TLone", "(TLone)"},
        {"Q", "Q"},
    };
    for (const CutCase& c : cases) {
        TqsTreeDiagramNode target;
        builder.BuildSubTreeFor(target, c.name);
        EXPECT_EQ(Shape(target), c.diagram) << c.name;
        if (target.ChildCount() > 0) {
            // The target is made by the test, but its children are made by the builder, which must
            // create them as diagram nodes too.
            EXPECT_NE(dynamic_cast<TqsTreeDiagramNode*>(target.GetChild(0)), nullptr) << c.name;
        }
    }
    // The forest is whole after all the cuts, so the diagrams are copies and no node was moved
    // out.
    EXPECT_EQ(Shape(*static_cast<TqsTreeNode*>(builder.FindRootOrNode("R"))), "R(A(B(C(D E(F)) Y) Z) S)");
}

TEST(TL1TreeStructureBuilder, AnUnknownNameIsNotFound) {
    TL1TreeStructureBuilder builder;
    builder.AddPair("R", "A");
    TqsTreeNode target;
    try {
        builder.BuildSubTreeFor(target, "TMissing");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Couldn't find node named: TMissing in tree."));
    }
}

// A chain T0 -> T1 -> ... of the given number of levels.
void AddChain(TL1TreeStructureBuilder& builder, int levels) {
    // A chain of n levels takes n - 1 pairs, so 1 level adds none.
    for (int i = 1; i < levels; ++i) builder.AddPair("T" + std::to_string(i - 1), "T" + std::to_string(i));
}

TEST(TL1TreeStructureBuilder, DiagramsDeeperThanStoredTreesAreRefused) {
    TL1TreeStructureBuilder builder;
    AddChain(builder, 5000);
    // The top, a middle and the last class all give the same 5000 levels, since ancestors count as
    // well as descendants.
    for (const char* name : {"T0", "T2500", "T4999"}) {
        TqsTreeNode target;
        try {
            builder.BuildSubTreeFor(target, name);
            FAIL() << name;
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(std::string("The diagram of ") + name + " has 5000 levels"));
        }
        // The refusal comes before anything is hung below the target.
        EXPECT_EQ(target.ChildCount(), 0);
    }
}

TEST(TL1TreeStructureBuilder, ADiagramAtTheDepthLimitIsCut) {
    TL1TreeStructureBuilder builder;
    AddChain(builder, kMaxStoredTreeDepth);
    TqsTreeNode target;
    builder.BuildSubTreeFor(target, "T500");
    // Starts at 1 for the target itself, then adds one for each step down while there is a single
    // child.
    int levels = 1;
    for (const TqsTreeNode* node = &target; node->ChildCount() == 1; node = node->GetChild(0)) ++levels;
    EXPECT_EQ(levels, kMaxStoredTreeDepth);
    // The target becomes the topmost ancestor, not the class asked for.
    EXPECT_EQ(target.GetName(), "T0");
    // Names the chain again from T0; the pairs past its old end make it two levels deeper than the
    // limit, so the cut that just worked must now fail.
    AddChain(builder, kMaxStoredTreeDepth + 2);
    EXPECT_THROW(builder.BuildSubTreeFor(target, "T500"), Exception);
}

}  // namespace
