/*
 * Checks the document that WriteLogAsDocument makes of a standard logger's task tree. Two tests
 * compare the whole text, including CRLF line ends, indentation and blank lines. The third writes
 * a log, parses it with the registered markup parser and walks the tree to collect the task names
 * again. Tasks become nested Task elements below the root task, and other entries become elements
 * named after their kind.
 */
#include <gtest/gtest.h>

#include "foundation/markup/log_document.h"

#include <functional>
#include <string>
#include <vector>

#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/standard_logger.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"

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
    // At level 3 the later LogDetail is recorded. It is written as a Hint, since details have no
    // element of their own.
    logger.SetLevel(3);
    logger.LogHint("a < b & c");
    logger.BeginTask("Say \"hi\"");
    logger.LogUserWarning("w");
    // An empty name leaves the Name attribute out.
    logger.BeginTask("");
    logger.LogDevWarning("d");
    // Ended without TaskSucceeded, so this task is Failed and the one around it SubFailed, which
    // reaches the root when that one ends. The later success of "Done" does not repair the root.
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
              "      <Task Name=\"Say &quot;hi&quot;\" Status=\"SubFailed\">\r\n"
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

// Task names are plain text: whatever they hold, the log is well-formed and
// our own parser reads every name back unchanged.
TEST(LogDocument, TaskNamesReadBackIntact) {
    // The last name already looks escaped: its ampersand has to be escaped once more, or it would
    // read back as a bare "&".
    const std::vector<std::string> names = {
        "Splitting <Summary> from <Desc> for unitdoc: a & b",
        "Both \"double\" and 'single' quotes",
        "\"Quoted whole\"",
        "'Single whole'",
        "Looks like &amp; a reference",
    };
    TqsStandardLogger logger;
    logger.SetLevel(3);
    for (const std::string& name : names) {
        logger.BeginTask(name);
        logger.TaskSucceeded();
        logger.EndTask();
    }
    // The log has no schema of its own: one that takes any element.
    TSGML_DTD schema("QSLog");
    schema.Prepare();
    schema.RootElementType->NamespaceWildcard = kWildcardAny;
    DocumentParsers saved = SetDocumentParsers({});
    RegisterMarkupParser();
    IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromString(WriteLogAsDocument(logger), &schema);
    // Put back before the assertion, because a failing ASSERT leaves the test at once and would
    // leave the changed parsers to later tests.
    SetDocumentParsers(std::move(saved));
    ASSERT_NE(document, nullptr);
    std::vector<std::string> read;
    // A std::function, so that the lambda can call itself. A task is noted before its subtasks,
    // which puts the root's name first.
    std::function<void(TSGML_element*)> collect = [&](TSGML_element* element) {
        element->IterateSubElementsNamed("Task", [&](TSGML_element* task, bool&) {
            read.push_back(task->GetExpandedAttributeValue("Name"));
            collect(task);
        });
    };
    collect(document->GetRootElement());
    std::vector<std::string> expected = {"...universe..."};
    expected.insert(expected.end(), names.begin(), names.end());
    EXPECT_EQ(read, expected);
}

}  // namespace
