#pragma once
// The message viewer part of a parsing task: shows the task's messages in the
// correct-and-retry window through a runner. The GUI installs a runner that
// shows the window; until then the headless runner prints every message to
// the log and standard error and gives up, so batch runs never block.

#include <iosfwd>
#include <memory>

#include "output/parsingkit/parsing_parts.h"

namespace vessaro {

class SimpleMessageViewerWindow;

// Shows the window modally: returns once the user is done with it.
class IqsSimpleMessageViewerRunner {
public:
    virtual ~IqsSimpleMessageViewerRunner() = default;
    virtual void RunModal(SimpleMessageViewerWindow& window) = 0;
};

// Writes "<file>: error <line>:<column> <text>" (0:0 for a message outside
// the text) for every message to the log and the stream, then closes the
// window without a correction.
class HeadlessSimpleMessageViewerRunner : public IqsSimpleMessageViewerRunner {
public:
    // Standard error when no stream is given.
    explicit HeadlessSimpleMessageViewerRunner(std::ostream* out = nullptr);
    void RunModal(SimpleMessageViewerWindow& window) override;

private:
    std::ostream* out_;
};

// The process-wide runner: the headless one until another is installed.
std::shared_ptr<IqsSimpleMessageViewerRunner> SimpleMessageViewerRunner();
// Installs the runner the GUI provides; nullptr puts the headless one back.
void SetSimpleMessageViewerRunner(std::shared_ptr<IqsSimpleMessageViewerRunner> runner);

class TqsSimpleMessageViewer : public TqsAbstractMessageViewer {
public:
    // Without a runner, the task's, else the process-wide one at the time of
    // showing.
    explicit TqsSimpleMessageViewer(std::shared_ptr<IqsSimpleMessageViewerRunner> runner = nullptr);

    // Runs the window with the messages of those kinds; returns the
    // holder's error count after the last parse made in the window.
    int ShowMessages(ParsingMessageKinds kinds, const std::string& caption) override;
    std::string ClassName() const override { return "TqsSimpleMessageViewer"; }

private:
    std::shared_ptr<IqsSimpleMessageViewerRunner> runner_;
};

}  // namespace vessaro
