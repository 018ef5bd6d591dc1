// The queue of sub-charts whose layout is to be optimised: a project parameter whose value is
// a byte block of 64-bit sub-chart ids, 8 bytes each, little-endian, in the order they were
// queued. A missing parameter, or one that holds no byte block, is an empty queue. Running the
// queue, which optimises each queued sub-chart through a chart made for it alone, and what a
// chart asks of the queue for its own sub-chart are made with the chart
// (Chart/TessarinOptimizeQueue.cpp).

#include "Tessarin/LayoutRun/ChartOptimizeQueue.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace {
constexpr int optimizeQueueParameter = 1179;
constexpr int optimizeQueueIndex = -1;
constexpr std::size_t optimizeQueueEntry = 8;

/// The queued ids; false when the project has no readable queue.
bool readOptimizeQueue(XProject *project, std::vector<std::int64_t> &ids)
{
    ids.clear();
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    if (!services)
        return false;
    XVariant value;
    if (!services->Parameters().GetParamValue(optimizeQueueParameter, optimizeQueueIndex, value) ||
        value.GetKind() != xvBytes)
        return false;
    const unsigned char *bytes = value.GetBytes();
    const std::size_t count = value.GetBytesLength() / optimizeQueueEntry;
    ids.reserve(count);
    for (std::size_t entry = 0; entry < count; ++entry) {
        std::uint64_t id = 0;
        for (std::size_t byte = 0; byte < optimizeQueueEntry; ++byte)
            id |= std::uint64_t(bytes[entry * optimizeQueueEntry + byte]) << (8 * byte);
        ids.push_back(static_cast<std::int64_t>(id));
    }
    return true;
}

void writeOptimizeQueue(XProject *project, const std::vector<std::int64_t> &ids)
{
    CProjectServices *services = ProjectOf(static_cast<XObj *>(project));
    if (!services)
        return;
    std::vector<unsigned char> bytes(ids.size() * optimizeQueueEntry);
    for (std::size_t entry = 0; entry < ids.size(); ++entry) {
        const auto id = static_cast<std::uint64_t>(ids[entry]);
        for (std::size_t byte = 0; byte < optimizeQueueEntry; ++byte)
            bytes[entry * optimizeQueueEntry + byte] = static_cast<unsigned char>(id >> (8 * byte));
    }
    XVariant value;
    value.SetBytes(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    services->Parameters().SetParamValue(optimizeQueueParameter, optimizeQueueIndex, value);
}

} // namespace

bool CChartOptimizeQueue::IsSubchartToOptimizeLayout(XProject *project, std::int64_t subChartId)
{
    std::vector<std::int64_t> ids;
    if (!readOptimizeQueue(project, ids))
        return false;
    return std::find(ids.begin(), ids.end(), subChartId) != ids.end();
}

void CChartOptimizeQueue::AddSubchartToOptimizeLayout(XProject *project, std::int64_t subChartId)
{
    if (!project)
        return;
    std::vector<std::int64_t> ids;
    readOptimizeQueue(project, ids);
    if (std::find(ids.begin(), ids.end(), subChartId) != ids.end())
        return;
    ids.push_back(subChartId);
    writeOptimizeQueue(project, ids);
}

bool CChartOptimizeQueue::RemoveSubchartFromOptimizeLayout(XProject *project, std::int64_t subChartId)
{
    std::vector<std::int64_t> ids;
    if (!project || !readOptimizeQueue(project, ids))
        return false;
    const auto kept = std::remove(ids.begin(), ids.end(), subChartId);
    if (kept == ids.end())
        return false;
    // Every equal entry goes, and the block written is as long as what is left.
    ids.erase(kept, ids.end());
    writeOptimizeQueue(project, ids);
    return true;
}

} // namespace kvx
