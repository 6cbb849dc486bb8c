#pragma once
// The project tests' outputs fixture for the window tests, reading the
// shipped schemas through the project tests' data, with the Qt host in
// place so the windows' events run while a build steps.

#include <QApplication>
#include <cstdlib>
#include <string>

#include "project/qt/tests/qt_test_host.h"
#include "project/tests/outputs_fixture.h"

namespace vessaro::testing_support {

// Points the test data at project/tests/data, where the project tests'
// fixtures find their packages.
inline void UseProjectTestData() {
    static const bool done = [] {
        const char* data = std::getenv("VESSARO_TEST_DATA");
        std::string path = data ? data : "data";
        const std::string own = "/qt/tests/data";
        const size_t at = path.rfind(own);
        path = at == std::string::npos ? "../../tests/data" : path.substr(0, at) + "/tests/data";
        setenv("VESSARO_TEST_DATA", path.c_str(), 1);
        return true;
    }();
    (void)done;
}

class QtOutputsFixture : public OutputsFixture {
protected:
    void SetUp() override {
        UseProjectTestData();
        OutputsFixture::SetUp();
        SetUIHost(&host);
    }
    void TearDown() override {
        SetUIHost(nullptr);
        OutputsFixture::TearDown();
    }

    TQtTestHost host;
};

}  // namespace vessaro::testing_support
