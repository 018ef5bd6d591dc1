#pragma once

// Stand-ins for the classes of the project's built-in objects (constant, field-category and
// drawing defaults, criteria, expression group, indexes, change tracking). While a
// BuiltInDoubles object lives, the class registry makes plain test nodes of those classes and
// logs every creation; a class can be told to make nothing, or to make an object the project
// will not take. When it goes, the registry is as it was before.

#include "Corvalin/Model/ClassIds.h"
#include "TestModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace kvx::test {

/// The classes of the built-in objects, each registered once.
inline constexpr int builtInClassIds[] = {ciConstant, -49,      ciCriteria,
                                          ciRefGroup, ciIndex, ciTracking};

class BuiltInDoubles
{
public:
    enum class EFault { None, MakesNothing, MakesAForeignObject };

    BuiltInDoubles()
    {
        for (int classId : builtInClassIds)
            m_creators.push_back(std::make_unique<StandIn>(*this, classId));
    }

    /// The next creations of `classId` fail as `fault` says.
    void SetFault(int classId, EFault fault) { m_faults.push_back({classId, fault}); }

    /// Every creation asked of the stand-ins, in order: (class id, object id).
    std::vector<std::pair<int, int>> made;
    /// What happened to the nodes the stand-ins made (all of them together).
    NodeLog nodes;

private:
    class Node final : public TestNode
    {
    public:
        Node(CDataUnknown *holder, int id, int classId)
            : TestNode(holder, id)
        {
            reportedClassId = classId;
        }
    };

    class StandIn final : public CDataHolder::Creator
    {
    public:
        StandIn(BuiltInDoubles &doubles, int classId)
            : Creator(classId, sizeof(Node), "BuiltInStandIn", EJoin::StandIn)
            , m_doubles(doubles)
            , m_classId(classId)
        {}
        bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
        {
            m_doubles.made.push_back({m_classId, id});
            const EFault fault = m_doubles.faultOf(m_classId);
            if (fault == EFault::MakesNothing)
                return Deliver(nullptr, out);
            // A chart under the project is refused by its collections.
            const int reported = fault == EFault::MakesAForeignObject ? int(ciChart) : m_classId;
            auto *node = new Node(holder, id, reported);
            node->log = &m_doubles.nodes;
            return Deliver(node, out);
        }

    private:
        BuiltInDoubles &m_doubles;
        int m_classId;
    };

    EFault faultOf(int classId) const
    {
        for (const auto &[faulty, fault] : m_faults) {
            if (faulty == classId)
                return fault;
        }
        return EFault::None;
    }

    std::vector<std::pair<int, EFault>> m_faults;
    std::vector<std::unique_ptr<StandIn>> m_creators;
};

} // namespace kvx::test
