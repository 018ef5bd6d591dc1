#include "Smorvale/Model/XChPosition.h"

#include "Smorvale/Model/XIterator.h"

#include <atomic>

namespace kvx {

namespace {

/// Positions alive that may carry pfPeerGroup: every position whose class keeps no count of
/// its own, and every position of a class that does while its flag word holds the bit.
std::atomic<long> peerGroupCandidateCount{0};

} // namespace

XChPosition::XChPosition()
{
    peerGroupCandidateCount.fetch_add(1, std::memory_order_relaxed);
}

XChPosition::XChPosition(const XChPosition &other)
    : XObj(other)
{
    peerGroupCandidateCount.fetch_add(1, std::memory_order_relaxed);
}

XChPosition::~XChPosition()
{
    peerGroupCandidateCount.fetch_sub(1, std::memory_order_relaxed);
}

long XChPosition::PeerGroupCandidates()
{
    return peerGroupCandidateCount.load(std::memory_order_relaxed);
}

void XChPosition::CountPeerGroupCandidates(int delta)
{
    peerGroupCandidateCount.fetch_add(delta, std::memory_order_relaxed);
}

std::vector<XPtr<XChPosition>> XChPosition::ChildrenOf(XChPosition *position)
{
    std::vector<XPtr<XChPosition>> children;
    XPtr<XIterator> list;
    if (!position || !position->GetChildren(&list) || !list)
        return children;
    list->xiRestart();
    XPtr<XObj> element;
    while (list->Next(element)) {
        if (XPtr<XChPosition> child{element.Get()})
            children.push_back(child);
    }
    return children;
}

} // namespace kvx
