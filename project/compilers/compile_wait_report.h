#pragma once
// What a build shows while it waits for an external compiler: the progress
// bar runs without an end (its maximum 0) and the status text names the
// compiler with the time it has run so far, "Running chmcmd... 0:07".

#include <chrono>
#include <string>

namespace vessaro {

class IQ4XStatusReporter;

class TCompilerWaitReport {
public:
    // reporter may be nil (nothing is shown then); program is the compiler
    // as the settings name it, shown without its directory.
    TCompilerWaitReport(IQ4XStatusReporter* reporter, const std::string& program);
    // The bar's maximum and position and the status text go back.
    ~TCompilerWaitReport();
    TCompilerWaitReport(const TCompilerWaitReport&) = delete;
    TCompilerWaitReport& operator=(const TCompilerWaitReport&) = delete;

    // RunCompilerProcess's whileWaiting: the text again when a second has
    // passed, then a user break is checked (and raised).
    void Waiting();

    // "Running <name>... m:ss".
    static std::string Text(const std::string& name, std::chrono::seconds elapsed);

private:
    void Show(std::chrono::seconds elapsed);

    IQ4XStatusReporter* reporter_;
    std::string name_;
    std::chrono::steady_clock::time_point started_;
    long long shownSeconds_ = -1;
    int savedMax_ = 0;
    int savedPosition_ = 0;
    std::string savedText_;
};

}  // namespace vessaro
