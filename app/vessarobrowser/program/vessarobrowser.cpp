// `VessaroBrowser`: the run-time database browser. It opens the database
// named first on the command line in its main window; "--help" and
// "--version" answer and end.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/vessarobrowser/qt/browser_program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        if (const auto answered = vessaro::AnswerBrowserInformationSwitch(args, std::cout)) return *answered;
        return vessaro::RunVessaroBrowser(argc, argv, args);
    } catch (const std::exception& e) {
        std::cerr << "VessaroBrowser: " << e.what() << '\n';
        return 1;
    }
}
