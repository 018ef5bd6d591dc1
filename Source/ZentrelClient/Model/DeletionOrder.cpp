#include "ZentrelClient/Model/DeletionOrder.h"

#include "Smorvale/Model/XChPosition.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kvx {

int CDeletionOrder::LevelOf(XChPosition *box)
{
    if (box->IsKindFrom5To6())
        return -1;
    int level = 1;
    XPtr<XChPosition> up;
    for (XChPosition *at = box; at->GetParent(&up) && up; at = up.Get()) {
        if (!up->IsKindFrom5To6())
            ++level;
    }
    return level;
}

void CDeletionOrder::Sort(std::vector<XObj *> &objects)
{
    // The boxes' places, and the boxes with their levels in the order given.
    std::vector<std::size_t> places;
    std::vector<std::pair<int, XObj *>> boxes;
    for (std::size_t at = 0; at < objects.size(); ++at) {
        XPtr<XChPosition> box(objects[at]);
        if (!box)
            continue;
        places.push_back(at);
        boxes.emplace_back(LevelOf(box.Get()), objects[at]);
    }
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t index = 0; index < places.size(); ++index)
        objects[places[index]] = boxes[index].second;
}

} // namespace kvx
