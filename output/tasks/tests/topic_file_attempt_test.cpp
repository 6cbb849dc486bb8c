// A generated topic file that fails is a warning that says why, and the loop
// goes on; the user's break stops the build.

#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "output/tasks/topic_file_attempt.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"

using namespace vessaro;

namespace {

// Keeps the text of user warnings in the order logged, so that the test can compare the full list
// at its end. Entries of other kinds are dropped and cannot upset that comparison.
class AttemptWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

TEST(TopicFileAttempt, AFailureIsWarnedWithItsReasonAndABreakPassesOn) {
    AttemptWarnings warnings;
    // Declared after the logger it installs, so the scope ends before that logger is destroyed.
    const LoggerScope logging(warnings);
    EXPECT_TRUE(AttemptTopicFile("A.pas", [] {}));
    EXPECT_FALSE(AttemptTopicFile("B.pas", [] { RaiseInternalError("Unable to find unit: B", "Structure"); }));
    // An abort with an empty message still gives false and a warning, but one that ends after the
    // file name, with no colon or reason.
    EXPECT_FALSE(AttemptTopicFile("C.pas", [] { throw EAbort(""); }));
    EXPECT_FALSE(AttemptTopicFile("D.pas", [] { throw std::runtime_error("disk full"); }));
    // The break leaves the attempt as an exception and adds no warning: the list below has entries
    // for B, C and D only.
    EXPECT_THROW(AttemptTopicFile("E.pas", [] { throw EQSBreak("break"); }), EQSBreak);
    EXPECT_EQ(warnings.texts,
              (std::vector<std::string>{"Failed building topic file for: B.pas: Internal error: Unable to find unit: B "
                                        "Context: Structure Please notice support if this message is unexpected.",
                                        "Failed building topic file for: C.pas",
                                        "Failed building topic file for: D.pas: disk full"}));
}

// A unit is found by its file, then by the file's base name; a file that
// gave no unit is named in the error.
TEST(TopicFileAttempt, TheUnitOfASourceFile) {
    // Beta lies in BetaFile.pas, so its unit name and its file's base name differ and only the
    // file path can find it. Alpha's agree, which lets the base name find it as well.
    const IntfPtr<TQ4RUnitStructure> structure(new TQ4RUnitStructure);
    for (const auto& [name, file] : {std::pair<std::string, std::string>{"Alpha", "/src/Alpha.pas"},
                                     {"Beta", "/src/BetaFile.pas"}}) {
        auto unit = std::make_unique<TOPascal_Unit>();
        unit->Name = name;
        unit->FileName = file;
        // The structure takes over ownership; unit is null after the move.
        structure->AddUnit(std::move(unit));
    }
    structure->Link();
    EXPECT_EQ(UnitOfSourceFile(*structure, "/src/BetaFile.pas").Name, "Beta");
    // The letter case of the name and of the extension both differ from the stored path, and the
    // unit is still found.
    EXPECT_EQ(UnitOfSourceFile(*structure, "/src/alpha.PAS").Name, "Alpha");
    // No unit has this path, so the base name Alpha decides.
    EXPECT_EQ(UnitOfSourceFile(*structure, "/elsewhere/Alpha.pas").Name, "Alpha");
    // Caught by hand because the message is compared too: it must give both the base name, Gone,
    // and the full path. Returning without an error is reported by ADD_FAILURE.
    try {
        UnitOfSourceFile(*structure, "/src/Gone.pas");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Unable to find unit: Gone, as /src/Gone.pas was not parsed (the messages of the unit parse say why).");
    }
}

}  // namespace
