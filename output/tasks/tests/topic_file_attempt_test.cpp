// A generated topic file that fails is a warning and the loop goes on; the
// user's break stops the build.

#include <gtest/gtest.h>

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

TEST(TopicFileAttempt, AFailureIsWarnedAndABreakPassesOn) {
    AttemptWarnings warnings;
    const LoggerScope logging(warnings);
    EXPECT_TRUE(AttemptTopicFile("A.pas", [] {}));
    EXPECT_FALSE(AttemptTopicFile("B.pas", [] { throw Exception("Unable to find unit: B"); }));
    // A missing template stops its file silently: still that file's failure.
    EXPECT_FALSE(AttemptTopicFile("C.pas", [] { throw EAbort(""); }));
    EXPECT_THROW(AttemptTopicFile("D.pas", [] { throw EQSBreak("break"); }), EQSBreak);
    EXPECT_EQ(warnings.texts,
              (std::vector<std::string>{"Failed building topic file for: B.pas", "Failed building topic file for: C.pas"}));
}

}  // namespace
