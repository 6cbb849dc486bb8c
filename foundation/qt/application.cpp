// The application object: its notify override and the locale reset.

#include "foundation/qt/application.h"

#include <clocale>

#include "foundation/logging/logger.h"
#include "foundation/qt/guard.h"

namespace vessaro {

namespace {

int gCaught = 0;

class TVessaroApplication final : public QApplication {
public:
    TVessaroApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            // Counted before logging, so the count holds even if the logger throws.
            ++gCaught;
            // A failure of the logger is swallowed here; once that inner handler ends, the
            // exception from the event loop is the current one again for ShowCurrentException.
            try {
                Logger().LogBug("An exception reached the event loop", "QApplication::notify");
            } catch (...) {
            }
            ShowCurrentException();
            return false;
        }
    }
};

}  // namespace

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    auto application = std::make_unique<TVessaroApplication>(argc, argv);
    // This must follow the construction: on Unix, QApplication's constructor sets the C locale
    // from the user's environment, which would undo an earlier call.
    std::setlocale(LC_NUMERIC, "C");
    return application;
}

int ExceptionsCaughtByNotify() { return gCaught; }

void ForgetExceptionsCaughtByNotify() { gCaught = 0; }

}  // namespace vessaro
