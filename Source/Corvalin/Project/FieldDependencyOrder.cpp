#include "Corvalin/Project/FieldDependencyOrder.h"

#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace kvx {

namespace field_dependency_order {

/// The strongly connected parts of the graph `reads` (edges from a definition to the ones it
/// reads): one number per node, equal within a cycle. Iterative, so deep chains of formulas do
/// not exhaust the stack.
std::vector<int> cyclesOf(const std::vector<std::vector<int>> &reads)
{
    const int count = static_cast<int>(reads.size());
    std::vector<int> index(static_cast<std::size_t>(count), -1);
    std::vector<int> low(static_cast<std::size_t>(count), 0);
    std::vector<int> part(static_cast<std::size_t>(count), -1);
    std::vector<bool> onStack(static_cast<std::size_t>(count), false);
    std::vector<int> stack;
    struct Frame
    {
        int node;
        std::size_t next;
    };
    std::vector<Frame> frames;
    int nextIndex = 0;
    int parts = 0;
    for (int root = 0; root < count; ++root) {
        if (index[static_cast<std::size_t>(root)] != -1)
            continue;
        frames.push_back({root, 0});
        while (!frames.empty()) {
            Frame &frame = frames.back();
            const auto node = static_cast<std::size_t>(frame.node);
            if (frame.next == 0 && index[node] == -1) {
                index[node] = low[node] = nextIndex++;
                stack.push_back(frame.node);
                onStack[node] = true;
            }
            if (frame.next < reads[node].size()) {
                const auto read = static_cast<std::size_t>(reads[node][frame.next++]);
                if (index[read] == -1)
                    frames.push_back({static_cast<int>(read), 0});
                else if (onStack[read])
                    low[node] = std::min(low[node], index[read]);
                continue;
            }
            if (low[node] == index[node]) {
                int member = -1;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(member)] = false;
                    part[static_cast<std::size_t>(member)] = parts;
                } while (member != frame.node);
                ++parts;
            }
            const int finished = frame.node;
            frames.pop_back();
            if (!frames.empty()) {
                const auto parent = static_cast<std::size_t>(frames.back().node);
                low[parent] = std::min(low[parent], low[static_cast<std::size_t>(finished)]);
            }
        }
    }
    return part;
}

} // namespace field_dependency_order

std::vector<XPtr<CDataUnknown>>
CFieldDependencyOrder::Sorted(const std::vector<XPtr<CDataUnknown>> &order)
{
    const std::size_t count = order.size();
    std::unordered_map<const XChFieldDef *, int> placeOf;
    for (std::size_t at = 0; at < count; ++at) {
        if (const XChFieldDef *fieldDef = order[at] ? order[at]->AsFieldDef() : nullptr)
            placeOf.emplace(fieldDef, static_cast<int>(at));
    }
    // What each definition reads among the listed ones, in the order its formula names them.
    std::vector<std::vector<int>> reads(count);
    for (std::size_t at = 0; at < count; ++at) {
        const XChFieldDef *fieldDef = order[at] ? order[at]->AsFieldDef() : nullptr;
        if (!fieldDef)
            continue;
        std::vector<XChFieldDef *> used;
        fieldDef->GetBasicFieldDefs(used, true, true, false);
        for (XChFieldDef *read : used) {
            const auto found = placeOf.find(read);
            if (found != placeOf.end() && found->second != static_cast<int>(at))
                reads[at].push_back(found->second);
        }
    }
    // Inside a cycle nobody can come last: its members keep their places among themselves.
    const std::vector<int> cycle = field_dependency_order::cyclesOf(reads);
    for (std::size_t at = 0; at < count; ++at)
        std::erase_if(reads[at],
                      [&](int read) { return cycle[static_cast<std::size_t>(read)] == cycle[at]; });

    // The walk from the front: a definition reading one behind it moves right behind that one.
    // What lies before the moved definition is untouched by the move, so the walk goes on where
    // it stood rather than from the front again.
    std::vector<int> sequence(count);
    std::vector<std::size_t> position(count);
    for (std::size_t at = 0; at < count; ++at) {
        sequence[at] = static_cast<int>(at);
        position[at] = at;
    }
    // An acyclic order ends long before this; the bound only guards against a fault.
    std::size_t movesLeft = count * count + 1;
    std::size_t walk = 0;
    while (walk < count && movesLeft > 0) {
        const auto node = static_cast<std::size_t>(sequence[walk]);
        const auto later = std::find_if(reads[node].begin(), reads[node].end(), [&](int read) {
            return position[static_cast<std::size_t>(read)] > walk;
        });
        if (later == reads[node].end()) {
            ++walk;
            continue;
        }
        const std::size_t target = position[static_cast<std::size_t>(*later)];
        std::rotate(sequence.begin() + static_cast<std::ptrdiff_t>(walk),
                    sequence.begin() + static_cast<std::ptrdiff_t>(walk) + 1,
                    sequence.begin() + static_cast<std::ptrdiff_t>(target) + 1);
        for (std::size_t at = walk; at <= target; ++at)
            position[static_cast<std::size_t>(sequence[at])] = at;
        --movesLeft;
    }
    std::vector<XPtr<CDataUnknown>> sorted;
    sorted.reserve(count);
    for (int at : sequence)
        sorted.push_back(order[static_cast<std::size_t>(at)]);
    return sorted;
}

} // namespace kvx
