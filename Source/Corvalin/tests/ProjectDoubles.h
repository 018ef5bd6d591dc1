#pragma once

// Test doubles of the project's profiles: plain test nodes that answer the operations the
// project asks of that class.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/XChProfile.h"
#include "TestModel.h"

#include <vector>

namespace kvx::test {

// A profile whose kind the test chooses; it reports when it is detached (deleted).
class ProfileDouble final : public TestNode, public XChProfile
{
public:
    ProfileDouble(CDataUnknown *holder, int id, int kind, std::vector<int> &detached)
        : TestNode(holder, id)
        , m_kind(kind)
        , m_detached(detached)
    {
        reportedClassId = ciProfile;
    }
    int GetProfileKind() override { return m_kind; }
    void Detach() override
    {
        m_detached.push_back(TestNode::GetId());
        TestNode::Detach();
    }

private:
    int m_kind;
    std::vector<int> &m_detached;
};

} // namespace kvx::test
