#include "Corvalin/Position/PositionLayoutGrouping.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionGroupOrder.h"
#include "Corvalin/Position/PositionOpsSupport.h"

#include <algorithm>

namespace kvx {

CPositionLayoutGrouping::CPositionLayoutGrouping(const CPosition &parent)
    : m_plainView(position_ops::IsPlainView(parent))
{
    CPosition *assistants = parent.AssistantGroup();
    CPosition *coManager = parent.CoManagerBox();
    for (const XPtr<CPosition> &entry : parent.Children()) {
        CPosition *child = entry.Get();
        if (child == assistants || child == coManager ||
            !position_ops::IsShown(*child, m_plainView))
            continue;
        if (child->Flags() & CPosition::pfMultiRecord) {
            const int group = child->MultiRecordGroup();
            auto keyed = std::find_if(m_groups.begin(), m_groups.end(), [group](const auto &each) {
                return each.first->MultiRecordGroup() == group;
            });
            if (keyed != m_groups.end()) {
                keyed->second.push_back(child);
                continue;
            }
            m_groups.emplace_back(child, std::vector<CPosition *>{});
        }
        m_main.push_back(child);
    }
    if (m_main.size() >= 2 && coManager && position_ops::IsShown(*coManager, m_plainView))
        m_main.insert(m_main.begin(), coManager);
    if (assistants && position_ops::IsShown(*assistants, m_plainView))
        m_main.insert(m_main.begin(), assistants);
}

const std::vector<CPosition *> *CPositionLayoutGrouping::MembersOf(const CPosition *key) const
{
    for (const auto &[leader, members] : m_groups) {
        if (leader == key)
            return &members;
    }
    return nullptr;
}

std::vector<CPosition *> CPositionLayoutGrouping::MergedChildren(const CPosition *key) const
{
    std::vector<CPosition *> merged;
    const std::vector<CPosition *> *members = MembersOf(key);
    if (!members)
        return merged;
    std::vector<const CPosition *> all{key};
    all.insert(all.end(), members->begin(), members->end());
    CPosition *firstAssistants = nullptr;
    for (const CPosition *member : all) {
        CPosition *assistants = member->AssistantGroup();
        if (!firstAssistants && assistants && position_ops::IsShown(*assistants, m_plainView))
            firstAssistants = assistants;
        for (const XPtr<CPosition> &child : member->Children()) {
            if (child.Get() != assistants && position_ops::IsShown(*child, m_plainView))
                merged.push_back(child.Get());
        }
    }
    // An insertion sort, as the box's own group order takes it: stable, and sound for an order
    // in which not every two groups compare.
    const auto keyOf = [](const CPosition *box) {
        return PositionGroupOrder::Key{box->Flags() & PositionGroupOrder::groupBits,
                                       box->RowOrLevel()};
    };
    for (std::size_t i = 1; i < merged.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && PositionGroupOrder::Before(keyOf(merged[i]), keyOf(merged[j - 1])))
            --j;
        std::rotate(merged.begin() + static_cast<std::ptrdiff_t>(j),
                    merged.begin() + static_cast<std::ptrdiff_t>(i),
                    merged.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    if (firstAssistants)
        merged.insert(merged.begin(), firstAssistants);
    return merged;
}

} // namespace kvx
