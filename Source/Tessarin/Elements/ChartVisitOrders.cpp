#include "Tessarin/Elements/ChartVisitOrders.h"

#include "Tessarin/Elements/ZTGroupBox.h"

namespace kvx {

namespace {
/// What the recording walk hands on: the caller's callback and data, and the order it writes.
struct SVisitRecording
{
    ForEachBoxFn callback;
    void *data;
    std::vector<CZTGroupBox *> *nodes;
};

void recordVisit(CZTGroupBox *node, void *data)
{
    auto &recording = *static_cast<SVisitRecording *>(data);
    recording.nodes->push_back(node);
    recording.callback(node, recording.data);
}
} // namespace

CChartVisitOrders::SOrder *CChartVisitOrders::keptOrder(const CZTGroupBox &root, int flags,
                                                        std::uint32_t run,
                                                        std::uint64_t treeChanges)
{
    for (SOrder &order : m_orders) {
        if (order.run == run && order.root == &root && order.flags == flags &&
            order.treeChanges == treeChanges)
            return &order;
    }
    return nullptr;
}

void CChartVisitOrders::ForEachBox(CZTGroupBox &root, ForEachBoxFn callback, int flags,
                                   void *data, std::uint32_t run, std::uint64_t treeChanges)
{
    if (!callback)
        return;
    // Outside a run nothing holds the tree still; a walk inside another walk goes its own way,
    // so that no order is rewritten while a walk reads it.
    if (run == 0 || m_walking) {
        root.ForEachBox(callback, flags, data);
        return;
    }
    struct SWalking
    {
        bool &walking;
        ~SWalking() { walking = false; }
    } walking{m_walking};
    m_walking = true;
    if (const SOrder *order = keptOrder(root, flags, run, treeChanges)) {
        for (CZTGroupBox *node : order->nodes)
            callback(node, data);
        return;
    }
    // The slot is taken round by round; it answers only once its walk has ended (a callback
    // that throws leaves it answering for no run).
    SOrder &order = m_orders[m_nextSlot];
    m_nextSlot = (m_nextSlot + 1) % m_orders.size();
    order.run = 0;
    order.nodes.clear();
    SVisitRecording recording{callback, data, &order.nodes};
    root.ForEachBox(recordVisit, flags, &recording);
    order.root = &root;
    order.flags = flags;
    order.treeChanges = treeChanges;
    order.run = run;
}

void CChartVisitOrders::Forget()
{
    for (SOrder &order : m_orders) {
        order.run = 0;
        order.root = nullptr;
    }
}

} // namespace kvx
