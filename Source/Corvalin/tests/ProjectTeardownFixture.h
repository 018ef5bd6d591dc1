#pragma once
// The setting of tests that work on one attached project and must leave nothing behind: the
// project is made and attached before the test; afterwards its history is cleared, it is
// detached and released, and the engine heap must hold what it held before.

#include "Smorvale/Model/XPtr.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace kvx {
class CProject;
class XIFHolder;
} // namespace kvx

namespace kvx::test {

class ProjectTeardownFixture : public ::testing::Test
{
protected:
    ProjectTeardownFixture();
    ~ProjectTeardownFixture() override;

    void SetUp() override;
    void TearDown() override;

    CProject &Project() { return *m_project; }
    /// The application services the project is made with; none unless a fixture gives them.
    virtual XIFHolder *Host() { return nullptr; }

    /// Takes the project apart as TearDown does; the test may call it to check what follows.
    void TakeApart();

private:
    std::size_t m_blocksBefore = 0;
    XPtr<CProject> m_project;
};

} // namespace kvx::test
