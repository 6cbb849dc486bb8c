#pragma once
// The one routine that makes the QApplication of the programs,
// vessaro-screens and the widget tests. Its notify is the last line of the
// guard: an exception that escaped a handler is logged as a bug and shown,
// never let through Qt's event loop.

#include <QApplication>
#include <memory>

namespace vessaro {

// Makes the application (argc must outlive it) and sets LC_NUMERIC back to
// "C", so numbers print with "." whatever the user's locale.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

// How many exceptions notify caught since the start (or the last Forget):
// each is a handler that did not run through the guard.
int ExceptionsCaughtByNotify();
void ForgetExceptionsCaughtByNotify();

}  // namespace vessaro
