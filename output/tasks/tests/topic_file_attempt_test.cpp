// A generated topic file that fails is a warning that says why, and the loop
// goes on; the user's break stops the build.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "output/tasks/topic_file_attempt.h"

using namespace vessaro;

namespace {

class AttemptWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

TEST(TopicFileAttempt, AFailureIsWarnedWithItsReasonAndABreakPassesOn) {
    AttemptWarnings warnings;
    const LoggerScope logging(warnings);
    EXPECT_TRUE(AttemptTopicFile("A.pas", [] {}));
    EXPECT_FALSE(AttemptTopicFile("B.pas", [] { RaiseInternalError("Unable to find unit: B", "Structure"); }));
    EXPECT_FALSE(AttemptTopicFile("C.pas", [] { throw EAbort(""); }));
    EXPECT_FALSE(AttemptTopicFile("D.pas", [] { throw std::runtime_error("disk full"); }));
    EXPECT_THROW(AttemptTopicFile("E.pas", [] { throw EQSBreak("break"); }), EQSBreak);
    EXPECT_EQ(warnings.texts,
              (std::vector<std::string>{"Failed building topic file for: B.pas: Internal error: Unable to find unit: B "
                                        "Context: Structure Please notice support if this message is unexpected.",
                                        "Failed building topic file for: C.pas",
                                        "Failed building topic file for: D.pas: disk full"}));
}

}  // namespace
