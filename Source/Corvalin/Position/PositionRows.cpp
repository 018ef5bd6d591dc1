#include "Corvalin/Position/PositionRows.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionGroupOrder.h"
#include "Corvalin/Position/PositionStyleCode.h"

#include <algorithm>

namespace kvx {

namespace position_rows {
/// The box's own children after its assistant group. Counted on the box itself: a clone
/// heading a branch's own sub-chart answers its partner's subordinates but holds none.
std::vector<XPtr<CPosition>> ordinaryChildren(const CPosition &box)
{
    const auto &all = box.Children();
    const std::size_t start = box.AssistantGroup() && !all.empty() ? 1 : 0;
    return {all.begin() + static_cast<std::ptrdiff_t>(start), all.end()};
}

int roundUpEven(int count)
{
    return (count + 1) & ~1;
}
} // namespace position_rows

void CPositionRows::FollowStyle(CPosition &box, std::int32_t style, std::int32_t old)
{
    using Code = PositionStyleCode;
    const auto children = position_rows::ordinaryChildren(box);
    const bool toAssistants = Code::IsAssistant(style) && !Code::IsAssistant(old);
    const bool toSubordinates = !Code::IsCoManager(style) && !Code::IsAssistant(style) &&
                                (Code::IsCoManager(old) || Code::IsAssistant(old));
    if (toAssistants || toSubordinates) {
        for (const XPtr<CPosition> &child : children) {
            if (child->GetKind() != CPosition::pkGroupBox && child.Get() != box.CoManagerBox() &&
                child->IsRecordBox())
                child->m_kind = toAssistants ? CPosition::pkAssistantBox : CPosition::pkSubordinate;
        }
    }
    if (Code::IsMultiRow(old) && !Code::IsMultiRow(style)) {
        for (const XPtr<CPosition> &child : children)
            CPositionFields::WriteInt(*child, CPositionFields::tagRow, -1);
    }
    if (Code::IsMultiRow(style))
        NumberRows(box, style);
}

void CPositionRows::NumberRows(CPosition &box, std::int32_t style)
{
    const int size = PositionStyleCode::RowSize(style);
    int row = 0;
    int count = 0;
    bool first = true;
    int previousStored = -1;
    for (const XPtr<CPosition> &child : position_rows::ordinaryChildren(box)) {
        const int stored = child->RowOrLevel();
        if (!first && stored != previousStored && count > 0) {
            ++row;
            count = 0;
        }
        first = false;
        previousStored = stored;
        CPositionFields::WriteInt(*child, CPositionFields::tagRow, row);
        if (++count == size) {
            ++row;
            count = 0;
        }
    }
}

void CPositionRows::Normalize(CPosition &box)
{
    const std::int32_t style = box.BranchStyle();
    if (!PositionStyleCode::IsMultiRow(style) || box.IsReplaying())
        return;
    const auto children = position_rows::ordinaryChildren(box);
    if (children.empty())
        return;
    int size = PositionStyleCode::RowSize(style);
    int current = std::max(children.front()->RowOrLevel(), 0);
    int count = 0;
    std::size_t stop = 0;
    for (; stop < children.size(); ++stop) {
        const int row = children[stop]->RowOrLevel();
        if (row == current) {
            ++count;
            continue;
        }
        if (count > size)
            size = position_rows::roundUpEven(count);
        if (row == -1)
            break;
        current = row;
        count = 1;
    }
    if (count > size)
        size = position_rows::roundUpEven(count);
    size = std::clamp(size, PositionStyleCode::minRowSize, PositionStyleCode::maxRowSize);
    count %= size;
    for (std::size_t i = stop; i < children.size(); ++i) {
        CPositionFields::WriteInt(*children[i], CPositionFields::tagRow, current);
        if (++count == size) {
            count = 0;
            ++current;
        }
    }
    if (size != PositionStyleCode::RowSize(style)) {
        CPositionFields::WriteInt(box, CPositionFields::tagBranchStyle,
                                  PositionStyleCode::WithRowSize(style, size));
    } else {
        NumberRows(box, style);
    }
}

void CPositionRows::SortGroups(CPosition &box)
{
    if (!(box.Flags() & CPosition::pfHasGroups) || box.IsReplaying())
        return;
    auto children = position_rows::ordinaryChildren(box);
    const auto keyOf = [](const XPtr<CPosition> &child) {
        return PositionGroupOrder::Key{child->Flags() & PositionGroupOrder::groupBits,
                                       child->RowOrLevel()};
    };
    // An insertion sort: stable, and sound for an order that is not a strict weak one (the
    // sides and the demote groups are not all comparable).
    bool moved = false;
    for (std::size_t i = 1; i < children.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && PositionGroupOrder::Before(keyOf(children[i]), keyOf(children[j - 1])))
            --j;
        if (j != i) {
            std::rotate(children.begin() + static_cast<std::ptrdiff_t>(j),
                        children.begin() + static_cast<std::ptrdiff_t>(i),
                        children.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            moved = true;
        }
    }
    if (!moved)
        return;
    CPosition *previous = nullptr;
    for (const XPtr<CPosition> &child : children) {
        CDataUnknown *pair[2] = {child.Get(), previous};
        box.ExchAttr(CPositionFields::tagPlaceAfter, pair, ciPosition);
        previous = child.Get();
    }
}

} // namespace kvx
