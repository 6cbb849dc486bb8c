/*
 * Saves XDG_CONFIG_HOME, redirects it to a scratch directory while a test runs and puts it back
 * afterwards, so that registry writes leave the user's own settings alone.
 */
#pragma once
// Points the per-user registry store at a fresh directory for one test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/tests/scratch_directory.h"

namespace vessaro::testing_support {

class RegistryFixture : public testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    }
    void TearDown() override {
        // A variable that was not set must be removed again, since leaving it empty is a different
        // state.
        if (saved_)
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::string StoreDirectory() const { return config_.Path() + "/vessaro"; }
    std::string StoreFile() const { return StoreDirectory() + "/registry"; }

    ScratchDirectory config_;

private:
    std::optional<std::string> saved_;
};

}  // namespace vessaro::testing_support
