#pragma once

// CTrackItem::CDoingCollector: lists an item's doings (EnumDoings) without taking references.

#include "Corvalin/Tracking/TrackItem.h"

#include <vector>

namespace kvx {

class CTrackItem::CDoingCollector final : public CTrackItem::IDoingEnumerator
{
public:
    explicit CDoingCollector(bool reverse = false)
        : m_reverse(reverse)
    {}
    bool OnDoing(CTrackDoing *doing) override
    {
        doings.push_back(doing);
        return false;
    }
    bool IsReverse() override { return m_reverse; }

    std::vector<CTrackDoing *> doings;

private:
    bool m_reverse;
};

} // namespace kvx
