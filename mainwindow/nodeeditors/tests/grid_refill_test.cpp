/*
 * Checks that a TGridRefill keeps a data set's controls disabled and the caller's flag set just
 * for its own scope, however that scope ends.
 */
#include "mainwindow/nodeeditors/grid_refill.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"

using namespace vessaro;

namespace {

TEST(GridRefill, ControlsAndTheLoadingFlagComeBackAlsoWhenTheRefillRaises) {
    TqsDataSet rows;
    bool loading = false;
    for (const bool raises : {false, true}) {
        try {
            const TGridRefill refill(rows, &loading);
            EXPECT_TRUE(rows.ControlsDisabled());
            EXPECT_TRUE(loading);
            if (raises) throw Exception("refill failed");
        } catch (const Exception&) {
        }
        // Checked outside the try block, when the guard is already destroyed; the streamed value
        // tells which pass failed.
        EXPECT_FALSE(rows.ControlsDisabled()) << raises;
        EXPECT_FALSE(loading) << raises;
    }
    // Nested inside a caller's own disabling, it gives back only its own.
    rows.DisableControls();
    { const TGridRefill refill(rows); }
    EXPECT_TRUE(rows.ControlsDisabled());
}

}  // namespace
