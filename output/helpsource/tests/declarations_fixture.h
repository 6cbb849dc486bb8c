#pragma once
// A small unit with one declaration of every kind the unit topics list,
// for the tests of the objects that stand for them.

#include <functional>
#include <memory>
#include <string>

#include "framework/components/project_services.h"
#include "output/helpsource/tests/helpsource_fixture.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro::testing_support {

// Tags with a summary (and the given extra tags, when any).
inline std::unique_ptr<TJavaDocTags> SummaryTags(const std::string& summary) {
    auto tags = std::make_unique<TJavaDocTags>();
    tags->AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Summary, "", summary));
    return tags;
}

struct DeclarationsTest : HelpSourceTest {
    // The templates refer to the objects of the engine; they go first.
    ~DeclarationsTest() override { engine.ClearTemplates(); }

    TOPascal_Class* AddClass(TOPascal_Unit& unit, const std::string& name) {
        auto added = std::make_unique<TOPascal_Class>();
        added->Name = name;
        return unit.AddClass(name, std::move(added));
    }
    TOPascal_Interface* AddInterface(TOPascal_Unit& unit, const std::string& name) {
        auto added = std::make_unique<TOPascal_Interface>();
        added->Name = name;
        return unit.AddInterface(name, std::move(added));
    }
    TOPascal_Routine* AddRoutine(TOPascal_Unit& unit, const std::string& name, TOPascal_RoutineKind kind,
                                 const std::string& parameters, const std::string& signature) {
        auto routine = std::make_unique<TOPascal_Routine>();
        routine->Kind = kind;
        routine->Parameters = parameters;
        routine->Signature = signature;
        if (kind == TOPascal_RoutineKind::Function) routine->ResultType = "Integer";
        return unit.AddRoutine(name, std::move(routine));
    }
    static void Hide(TqsDocumentedPersistentObject& object) {
        object.GetOrCreateDocTags()->AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Hide, "", ""));
    }

    // Unit "Shapes": classes TBox and TCircle, interface IShape, routine
    // group Draw with two overloads, type TKind, variable GCount, constant
    // CMax and resource string SHello.
    TOPascal_Unit* AddShapes() {
        TOPascal_Unit* unit = AddUnit("Shapes");
        unit->SetDocTags(SummaryTags("Shapes and their drawing."));
        AddClass(*unit, "TBox")->SetDocTags(SummaryTags("A box."));
        AddClass(*unit, "TCircle");
        AddInterface(*unit, "IShape");
        AddRoutine(*unit, "Draw", TOPascal_RoutineKind::Procedure, "Box: TBox", "TBox")
            ->SetDocTags(SummaryTags("Draws a box."));
        AddRoutine(*unit, "Draw", TOPascal_RoutineKind::Function, "Circle: TCircle; Scale: Integer", "TCircle@Integer");
        unit->AddOtherType("TKind", "TKind = (kBox, kCircle);", TOPascal_OtherType::kOtherKind, SummaryTags("Kinds."));
        unit->AddVariable("GCount", "GCount: Integer;", nullptr);
        unit->AddConstant("CMax", "CMax = '<max>' + #0;", nullptr);
        unit->AddResourceString("SHello", "'Hello & <welcome>'", nullptr);
        unit->BuildGroupDocTags();
        return unit;
    }

    // The build's project, when a test gives one.
    IntfPtr<IVessaroProject> project;

    // Runs the template text once, with extra templates beside it; the
    // set-up runs after Prepare, which forgets the objects' current items.
    std::string Run(const std::string& text, const std::string& extra = {}, const std::function<void()>& setUp = {}) {
        const std::string file = scratch.Write("Run.tpl", "<Template Name=Run>" + text + "</Template>" + extra);
        engine.ClearTemplates();
        THelpSourceBinding binding = Binding(file);
        binding.Project = project;
        engine.Prepare(binding);
        if (setUp) setUp();
        engine.ClearOutput();
        engine.RequireTemplate("Run").Execute();
        return engine.CollectedText();
    }
};

}  // namespace vessaro::testing_support
