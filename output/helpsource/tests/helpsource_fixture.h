/*
 * Gives each test a complete engine of its own, whose output collects in memory and whose files
 * land in a scratch directory. A test adds units to the unit structure, writes its templates and
 * prepares the engine with a binding that carries this same structure, and then runs templates or
 * queries the engine's objects. SetUp installs the silent host for the whole process and TearDown
 * takes it away again, so a fixture that overrides either must call the one here as well.
 */
#pragma once
// What the help-source engine tests share: an engine bound to stand-ins of
// an output's collaborators, a silent user-interface host, a recording
// logger, a scratch directory for template and topic files, and units
// linked in a unit structure.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/logging/standard_logger.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/host/ui_host.h"
#include "output/categories/category_system.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/templato/tests/templato_fixture.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/symbol_link_translator.h"
#include "framework/components/component_interfaces.h"
#include "project/tests/build_fakes.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro::testing_support {

// Answers each request with the name it was given and knows no image, so image names in a topic
// stay as the template or comment wrote them.
class NoImageHandler final : public TInterfacedObject, public IQ4RImageHandler {
public:
    std::string ResolveImageFileName(const std::string& baseName) override { return baseName; }
    std::string GetImageReference(const std::string& name) override { return name; }
    bool IsKnownImage(const std::string&) override { return false; }
    std::string GetOutputImageFileName(const std::string& baseName) override { return baseName; }
    bool MarkComponentImageUsed(const std::string&) override { return false; }
    void Prepare(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
    void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
};

// The order of the members matters, because they are destroyed from the last to the first: the
// engine goes before the structure that owns the units, the logger scope before its logger, and
// the scratch directory last.
struct HelpSourceTest : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    TqsStandardLogger logger;
    std::unique_ptr<LoggerScope> logging = std::make_unique<LoggerScope>(logger);
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    IntfPtr<TQ4RUnitStructure> structure{new TQ4RUnitStructure};
    TqsVessaro_TemplatoEngine engine;

    void SetUp() override {
        host.SetOutput(nullptr);
        SetUIHost(&host);
        engine.SetMessageViewerRunner(runner);
    }
    void TearDown() override { SetUIHost(nullptr); }

    THelpSourceBinding Binding(const std::string& templateFile) {
        THelpSourceBinding binding;
        binding.TemplateFile = templateFile;
        binding.Output = IntfPtr<IQ4ROutput>(new TFakeOutput("Help", 1));
        binding.ImageHandler = IntfPtr<IQ4RImageHandler>(new NoImageHandler);
        // Kept in a variable because the binding and the combined translator below must share one
        // symbol translator.
        const IntfPtr<IVessaro_SymbolLinkTranslator> symbols(new TVessaro_StandardSymbolLinkTranslator);
        binding.SymbolLinkTranslator = symbols;
        binding.CombinedLinkTranslator = IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_SimpleCombinedLinkTranslator(
            symbols, IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_HTMLHelp_HyperLinkTranslator)));
        binding.CategorySystem = IntfPtr<IqsCategorySystem>(new TqsCategorySystem);
        binding.IncludeCalculator = IntfPtr<IQ4RIncludeCalculator>(new TQ4RIncludeCalculator_IncludeEverything);
        // The structure is shared, while the other collaborators are made anew for each binding,
        // so units a test has added are there after every further Prepare.
        binding.UnitStructure = structure;
        return binding;
    }

    // Writes the templates to a file and prepares the engine with it.
    bool PrepareWith(const std::string& templates, const std::string& name = "Test.tpl") {
        return engine.Prepare(Binding(scratch.Write(name, templates)));
    }

    TOPascal_Unit* AddUnit(const std::string& name) {
        auto unit = std::make_unique<TOPascal_Unit>();
        unit->Name = name;
        // Taken before the move, after which the local pointer is empty. The structure owns the
        // unit from then on, and the result is valid as long as the structure keeps it.
        TOPascal_Unit* added = unit.get();
        structure->AddUnit(std::move(unit));
        return added;
    }
};

}  // namespace vessaro::testing_support
