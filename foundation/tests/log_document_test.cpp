#include <gtest/gtest.h>

#include "foundation/log_document.h"
#include "foundation/standard_logger.h"

using namespace vessaro;

namespace {

TEST(LogDocument, FreshLogger) {
    TqsStandardLogger logger;
    EXPECT_EQ(WriteLogAsDocument(logger),
              "<!DOCTYPE QSLog>\r\n"
              "<QSLog>\r\n"
              "   <Task Name=\"...universe...\" Status=\"Open\">\r\n"
              "\r\n"
              "   </Task>\r\n"
              "</QSLog>");
}

TEST(LogDocument, NestedTasksAndEntries) {
    TqsStandardLogger logger;
    logger.SetLevel(3);
    logger.LogHint("a < b & c");
    logger.BeginTask("Say \"hi\"");
    logger.LogUserWarning("w");
    logger.BeginTask("");
    logger.LogDevWarning("d");
    logger.EndTask();
    logger.LogBug("x", "C.M");
    logger.EndTask();
    logger.BeginTask("Done");
    logger.LogDetail("detail");
    logger.TaskSucceeded();
    logger.EndTask();
    EXPECT_EQ(WriteLogAsDocument(logger),
              "<!DOCTYPE QSLog>\r\n"
              "<QSLog>\r\n"
              "   <Task Name=\"...universe...\" Status=\"SubFailed\">\r\n"
              "      <Hint>a &lt; b &amp; c</Hint>\r\n"
              "\r\n"
              "      <Task Name='Say \"hi\"' Status=\"SubFailed\">\r\n"
              "         <UserWarning>w</UserWarning>\r\n"
              "\r\n"
              "         <Task Status=\"Failed\">\r\n"
              "            <DevWarning>d</DevWarning>\r\n"
              "\r\n"
              "         </Task>\r\n"
              "         <Bug>x  (C.M)</Bug>\r\n"
              "\r\n"
              "      </Task>\r\n"
              "\r\n"
              "      <Task Name=\"Done\" Status=\"Ok\">\r\n"
              "         <Hint>detail</Hint>\r\n"
              "\r\n"
              "      </Task>\r\n"
              "\r\n"
              "   </Task>\r\n"
              "</QSLog>");
}

}  // namespace
