#pragma once

// The fixture the design tests start from: a new attached project and the design map of its
// drawings, as the project made it.

#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XPtr.h"

#include <gtest/gtest.h>

namespace kvx::test::design_map {

class DrawingDesignMapFixture : public ::testing::Test
{
protected:
    /// Attaches the project and finds its drawings' design map (both checked). A fixture that
    /// sets up more runs this first, under ASSERT_NO_FATAL_FAILURE.
    void SetUp() override;

    XPtr<CProject> project;
    XPtr<CDesignMap> map;
};

} // namespace kvx::test::design_map
