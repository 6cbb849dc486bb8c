#pragma once
// For the tests of a folder that use the project subsystem's build fixtures:
// points VESSARO_TEST_DATA at the project subsystem's test data, where those
// fixtures find the shipped schemas, for as long as the object lives, then
// back at what it was, so the next test reads its folder's own data again.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vessaro::testing_support {

class ProjectTestDataScope {
public:
    ProjectTestDataScope() {
        if (const char* own = std::getenv("VESSARO_TEST_DATA")) own_ = own;
        // The repository holds the folder's test data somewhere below it.
        std::filesystem::path root = std::filesystem::absolute(own_.value_or("data"));
        while (root.has_relative_path() && !std::filesystem::exists(root / "project" / "tests" / "data"))
            root = root.parent_path();
        setenv("VESSARO_TEST_DATA", (root / "project" / "tests" / "data").c_str(), 1);
    }
    ~ProjectTestDataScope() {
        if (own_)
            setenv("VESSARO_TEST_DATA", own_->c_str(), 1);
        else
            unsetenv("VESSARO_TEST_DATA");
    }
    ProjectTestDataScope(const ProjectTestDataScope&) = delete;
    ProjectTestDataScope& operator=(const ProjectTestDataScope&) = delete;

private:
    std::optional<std::string> own_;
};

}  // namespace vessaro::testing_support
