// The main of every widget-test binary: makes the application through the
// programs' routine (offscreen unless the environment names a platform) and
// fails the run when an exception reached the event loop unguarded.

#include <cstdlib>
#include <iostream>

#include "foundation/qt/application.h"
#include "gtest/gtest.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // no display needed to list
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A numeric locale other than "C" that the routine must undo.
    if (!std::getenv("LC_ALL")) setenv("LC_NUMERIC", "C.UTF-8", 1);
    auto application = vessaro::MakeApplication(argc, argv);
    const int result = RUN_ALL_TESTS();
    if (vessaro::ExceptionsCaughtByNotify() > 0) {
        std::cerr << vessaro::ExceptionsCaughtByNotify()
                  << " exception(s) reached QApplication::notify: a handler did not run through the guard\n";
        return 1;
    }
    return result;
}
