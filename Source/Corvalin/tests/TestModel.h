#pragma once

// Small persistent classes for the tests of the persistent base and the class registry: a
// project that is the factory, and a node class whose behaviour as a holder and as a child the
// tests set. They are made like every persistent object: the project by its own entry, nodes
// through the class registry.

#include "ChildList.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Platform/Heap/PrivateHeap.h"
#include "Smorvale/Model/XVariant.h"
#include "TestClassIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvx {
class CStdListIterator;
}

namespace kvx::test {

/// A list iterator over the objects in their order, ready to walk.
XPtr<CStdListIterator> ListOf(const std::vector<XObj *> &objects);
XPtr<CStdListIterator> ListOf(const std::vector<XPtr<CDataUnknown>> &objects);

/// Class ids of the test classes, in the range TestClassIds.h keeps for them. Every double
/// registers its creator for the whole test program, so two doubles never share an id; each
/// file of doubles takes its own hundred: -1000 these nodes and the registry tests, -1100
/// named objects, -1200 commands, -1300 operations, -1400 project peers, -1500 sub-chart
/// upkeep, -1600 branch styles, -1700 the application's holder.
enum ETestClassId : int {
    tciNode = -1001,
    tciGroup = -1014,
};
static_assert(IsTestClassId(tciNode));

class TestProject final : public CDataHolder
{
public:
    static XPtr<TestProject> Make()
    {
        XPtr<TestProject> project;
        project.Assign(new TestProject);
        return project;
    }

    int GetClassId() override { return -48; }
    bool AcceptChild(CDataUnknown *child) override
    {
        if (!acceptChildren)
            return false;
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->Get() == child) {
                XPtr<CDataUnknown> kept = *it;
                children.erase(it);
                Delete(child);
                return;
            }
        }
    }
    void WriteFields(XAction &action) override
    {
        action.OnField(-1, nullptr, 0);
        for (auto &child : children)
            action.OnChild(child.Get());
    }
    void Finalize() override
    {
        // The project drops its children before it goes, which breaks the cycle child -> holder
        // kept by ancestor lists.
        children.clear();
        CDataHolder::Finalize();
    }

    void AnnounceCreated(CDataUnknown *object) override { created.push_back(object); }
    void AnnounceDeleted(CDataUnknown *object) override { deleted.push_back(object); }
    void NotifyAccess(CDataUnknown *object, int kind) override
    {
        accesses.push_back({object, kind});
        // The content arrives: the mark is cleared so that each kind is told once.
        object->SetLoadState(object->GetLoadState() & ~kind);
    }
    void RegisterKey(XObject *object) override { registered.push_back(object); }
    void UnregisterKey(XObject *object) override { unregistered.push_back(object); }
    bool IsRecordingOff() override { return recordingOff; }

    struct Access
    {
        CDataUnknown *object;
        int kind;
    };

    bool acceptChildren = true;
    bool recordingOff = false;
    ChildList children;
    std::vector<CDataUnknown *> created;
    std::vector<CDataUnknown *> deleted;
    std::vector<Access> accesses;
    std::vector<XObject *> registered;
    std::vector<XObject *> unregistered;

private:
    TestProject() = default;
};

/// Counters that outlive the nodes they count.
struct NodeLog
{
    int detaches = 0;
    int removeChildCalls = 0;
    int finalizes = 0;
    int destructions = 0;
};

class TestNode : public CDataHolded
{
public:
    class Creator;

    int GetClassId() override { return reportedClassId; }
    std::int64_t GetKey64() override { return key; }
    std::unique_ptr<IExternAction> GetExternActionPtr(EExtAction action) override
    {
        if (!guardEvents)
            return {};
        return std::make_unique<Guard>(*guardEvents, action);
    }

    bool AcceptChild(CDataUnknown *child) override
    {
        if (!acceptChildren)
            return false;
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        if (log)
            ++log->removeChildCalls;
        if (guardEvents)
            guardEvents->push_back("remove child");
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->Get() == child) {
                XPtr<CDataUnknown> kept = *it;
                children.erase(it);
                // Containers delete the child a second time once it is out of their member.
                if (deleteAgainOnRemove)
                    Delete(child);
                return;
            }
        }
    }
    void Detach() override
    {
        if (log)
            ++log->detaches;
        CDataHolded::Detach();
    }
    void Finalize() override
    {
        if (log)
            ++log->finalizes;
        children.clear();
        CDataHolded::Finalize();
    }
    bool GetValue(XVariant &out) override
    {
        out.SetInt(value);
        return true;
    }

    void WriteHeader(XAction &action) override
    {
        for (auto &reference : references)
            action.OnReference(reference.Get());
    }
    void WriteOwnFields(XAction &action) override
    {
        if (value != 0)
            action.OnField(0x14, &value, 0);
        if (lazyPart)
            action.OnLazyValue(lazyPart);
    }
    void WriteChildren(XAction &action) override
    {
        for (auto &child : children)
            action.OnChild(child.Get());
    }

    int reportedClassId = tciNode;
    std::int64_t key = XObject::noKey;
    std::int32_t value = 0;
    bool acceptChildren = true;
    bool deleteAgainOnRemove = true;
    NodeLog *log = nullptr;
    XOnDmnd *lazyPart = nullptr;
    std::vector<std::string> *guardEvents = nullptr; ///< where the extern guard reports
    ChildList children;
    std::vector<XPtr<CDataUnknown>> references;

protected:
    // Reports when it is made and when it ends, for the bracketing of Delete.
    class Guard final : public IExternAction
    {
    public:
        Guard(std::vector<std::string> &events, EExtAction action)
            : m_events(events)
        {
            m_events.push_back("guard " + std::to_string(action));
        }
        ~Guard() override { m_events.push_back("guard ends"); }

    private:
        std::vector<std::string> &m_events;
    };

    TestNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~TestNode() override
    {
        if (log)
            ++log->destructions;
    }
};

class TestNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciNode, sizeof(TestNode), "TestNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new TestNode(holder, id), out);
    }
};

/// Checks, when it goes out of scope, that every persistent object made since it was set up has
/// been given back to the engine's heap: nothing leaked through a reference cycle or a kept
/// ancestor list.
class HeapBalance
{
public:
    HeapBalance()
        : m_blocks(EngineHeap()->blockCount())
    {}
    ~HeapBalance() { EXPECT_EQ(EngineHeap()->blockCount(), m_blocks) << "objects left behind"; }

private:
    std::size_t m_blocks;
};

/// A node made through the registry under `holder` (not attached).
XPtr<TestNode> MakeNode(CDataUnknown *holder, int id, NodeLog *log = nullptr);
/// A node made through the project's factory (attached and announced).
XPtr<TestNode> CreateNode(TestProject &project, CDataUnknown *holder, int id,
                          NodeLog *log = nullptr);

} // namespace kvx::test
