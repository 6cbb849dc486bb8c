/*
 * Brings a task's messages to whoever displays them. ShowMessages picks a runner, builds a window
 * on the task, lets the runner work with it and then reads the error count from the holder. The
 * headless runner prints the messages and closes the window at once.
 */
#include "output/parsingkit/simple_message_viewer.h"

#include <iostream>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "output/parsingkit/parsing_task.h"
#include "output/parsingkit/simple_message_viewer_window.h"

namespace vessaro {

namespace {

// Returns a reference so that the getter and the setter below work on the same pointer, which is
// created on first use.
std::shared_ptr<IqsSimpleMessageViewerRunner>& InstalledRunner() {
    static std::shared_ptr<IqsSimpleMessageViewerRunner> runner;
    return runner;
}

}  // namespace

HeadlessSimpleMessageViewerRunner::HeadlessSimpleMessageViewerRunner(std::ostream* out)
    : out_(out ? out : &std::cerr) {}

void HeadlessSimpleMessageViewerRunner::RunModal(SimpleMessageViewerWindow& window) {
    window.Show();
    const std::string source = window.SourceName();
    for (const TqsParsingMessageWithLineInfo& message : window.Messages()) {
        const std::string line = FormatParsingMessage(source, message);
        Logger().LogUserWarning(line);
        *out_ << line << '\n';
    }
    out_->flush();
    // A window fresh from ShowMessages has no edits, so Close asks nothing here.
    window.Close();
}

std::shared_ptr<IqsSimpleMessageViewerRunner> SimpleMessageViewerRunner() {
    if (!InstalledRunner()) InstalledRunner() = std::make_shared<HeadlessSimpleMessageViewerRunner>();
    return InstalledRunner();
}

void SetSimpleMessageViewerRunner(std::shared_ptr<IqsSimpleMessageViewerRunner> runner) {
    InstalledRunner() = std::move(runner);
}

TqsSimpleMessageViewer::TqsSimpleMessageViewer(std::shared_ptr<IqsSimpleMessageViewerRunner> runner)
    : runner_(std::move(runner)) {}

int TqsSimpleMessageViewer::ShowMessages(ParsingMessageKinds kinds, const std::string& caption) {
    QS_ASSERT(task_, "QSSimpleMessageViewer");
    // Holding a shared pointer keeps the runner alive during the modal run, even if another one is
    // installed meanwhile.
    const std::shared_ptr<IqsSimpleMessageViewerRunner> runner =
        runner_ ? runner_ : task_->ViewerRunner() ? task_->ViewerRunner() : SimpleMessageViewerRunner();
    {
        SimpleMessageViewerWindow window(*task_, kinds, caption);
        runner->RunModal(window);
    }
    // Read only after the window is done, because a retry in it changes the holder's messages.
    const TqsAbstractMessageHolder* holder = task_->MessageHolder();
    return holder ? holder->GetMessageCount(kParsingMessageError) : 0;
}

}  // namespace vessaro
