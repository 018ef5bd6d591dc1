#pragma once

// CLegendHitTestInfo: a hit on a legend, with the item hit and which part of it.

#include "Tessarin/Elements/ElHitTestInfo.h"

namespace kvx {

class CZTLegendItem;

/// The legend itself, away from its items.
inline constexpr EHitTestType htLegend = EHitTestType(14);
/// An item of a legend.
inline constexpr EHitTestType htLegendItem = EHitTestType(15);

class CLegendHitTestInfo : public CElHitTestInfo
{
public:
    /// Which part of an item was hit.
    enum EPart : int { partSample = 0, partText = 1 };

    explicit CLegendHitTestInfo(EHitTestType type)
        : CElHitTestInfo(type)
    {}
    CZTLegendItem *GetItem() const { return m_item; }
    int GetPart() const { return m_part; }
    void SetItem(CZTLegendItem *item, int part)
    {
        m_item = item;
        m_part = part;
    }

private:
    CZTLegendItem *m_item = nullptr;
    int m_part = partSample;
};

} // namespace kvx
