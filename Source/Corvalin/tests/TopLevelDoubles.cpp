#include "TopLevelDoubles.h"

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConstant.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XChSummary.h"

namespace kvx::test {

namespace {

// A persistent object of one of the classes that is none of the model's interfaces.
class TopLevelPlainNode : public CDataHolded
{
public:
    TopLevelPlainNode(CDataUnknown *holder, int id, int classId)
        : CDataHolded(holder, id)
        , m_classId(classId)
    {}
    int GetClassId() override { return m_classId; }
    bool Attach() override
    {
        const bool attached = CDataHolded::Attach();
        if (attached && failsOnAttach && GetFactory())
            GetFactory()->SetResult(-6, false);
        return attached;
    }

    bool failsOnAttach = false;

protected:
    ~TopLevelPlainNode() override = default;

private:
    int m_classId;
};

// The classes whose interface asks for nothing but the id.
template <class Interface> class IdNode final : public TopLevelPlainNode, public Interface
{
public:
    using TopLevelPlainNode::TopLevelPlainNode;
    int GetId() override { return TopLevelPlainNode::GetId(); }

private:
    ~IdNode() override = default;
};

class ChartConstantNode final : public TopLevelPlainNode, public XChConstant
{
public:
    using TopLevelPlainNode::TopLevelPlainNode;
    int GetId() override { return TopLevelPlainNode::GetId(); }
    long GetId() const override
    {
        return const_cast<ChartConstantNode *>(this)->TopLevelPlainNode::GetId();
    }
    void GetConstantStyle(CConstantStyle &) const override {}

private:
    ~ChartConstantNode() override = default;
};

class ExpGroupNode final : public TopLevelPlainNode, public XChExpGroup
{
public:
    using TopLevelPlainNode::TopLevelPlainNode;
    bool GetFieldDefs(XIterator **out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    bool Check() override { return false; }

private:
    ~ExpGroupNode() override = default;
};

class ProfileNode final : public TopLevelPlainNode, public XChProfile
{
public:
    using TopLevelPlainNode::TopLevelPlainNode;
    int GetProfileKind() override { return 0; }

private:
    ~ProfileNode() override = default;
};

class BoxDesignNode final : public TopLevelPlainNode, public XChBoxDesign
{
public:
    using TopLevelPlainNode::TopLevelPlainNode;

private:
    ~BoxDesignNode() override = default;
};

class ScenarioNode final : public TopLevelPlainNode, public XChScenario
{
public:
    using TopLevelPlainNode::TopLevelPlainNode;
    int AddHierarchy(XPtr<XChHierarchy> *out) override
    {
        if (out)
            out->Release();
        return -1;
    }
    void GetCharts(XPtr<XIterator> *out) override { empty(out); }
    void GetPersons(XPtr<XIterator> *out) override { empty(out); }

private:
    ~ScenarioNode() override = default;
    static void empty(XPtr<XIterator> *out)
    {
        if (out)
            out->Assign(new CFakeIterator());
    }
};

TopLevelPlainNode *makeTyped(CDataUnknown *holder, int id, int classId)
{
    switch (classId) {
    case ciCriteria:
        return new IdNode<XChCriteria>(holder, id, classId);
    case ciRefGroup:
        return new ExpGroupNode(holder, id, classId);
    case ciProfile:
        return new ProfileNode(holder, id, classId);
    case ciReport:
        return new IdNode<XChReport>(holder, id, classId);
    case ciSummary:
        return new IdNode<XChSummary>(holder, id, classId);
    case ciConstant:
        return new ChartConstantNode(holder, id, classId);
    case ciIndex:
        return new IdNode<XChIndex>(holder, id, classId);
    case ciEasyDesign:
        return new IdNode<XChEasyDesign>(holder, id, classId);
    case ciBoxDesign:
        return new BoxDesignNode(holder, id, classId);
    case ciScenario:
        return new ScenarioNode(holder, id, classId);
    default:
        return nullptr;
    }
}

} // namespace

class TopLevelDoubles::StandIn final : public CDataHolder::Creator
{
public:
    StandIn(TopLevelDoubles &doubles, int classId)
        : Creator(classId, 0, "TopLevelStandIn", EJoin::StandIn)
        , m_doubles(doubles)
        , m_classId(classId)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        m_doubles.made.push_back({m_classId, id});
        switch (m_doubles.makeOf(m_classId)) {
        case EMake::Typed:
            return Deliver(makeTyped(holder, id, m_classId), out);
        case EMake::FailingTyped: {
            TopLevelPlainNode *node = makeTyped(holder, id, m_classId);
            if (node)
                node->failsOnAttach = true;
            return Deliver(node, out);
        }
        case EMake::Plain:
            return Deliver(new TopLevelPlainNode(holder, id, m_classId), out);
        case EMake::Nothing:
            break;
        }
        return Deliver(nullptr, out);
    }

private:
    TopLevelDoubles &m_doubles;
    int m_classId;
};

TopLevelDoubles::TopLevelDoubles()
{
    for (int classId : topLevelClassIds)
        m_creators.push_back(std::make_unique<StandIn>(*this, classId));
}

TopLevelDoubles::~TopLevelDoubles() = default;

TopLevelDoubles::EMake TopLevelDoubles::makeOf(int classId) const
{
    auto found = m_make.find(classId);
    return found == m_make.end() ? EMake::Typed : found->second;
}

} // namespace kvx::test
