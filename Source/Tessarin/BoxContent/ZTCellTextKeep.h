#pragma once

// SZTCellText, CZTCellTextKeep: what a label or field read of the model to draw the text of its cell (the
// text style with its corrections, the text shadow, the text with its tags filled in, the
// prefix, whether it stops at the box), kept from one paint to the next while the chart's
// paint epoch stays the same (CChartPainting::PaintEpoch: the model, the chart's tree and the
// document mode unchanged), and the slots in which the canvas keeps the laid-out texts (made
// again when the text, its font at the device's size or its width differ, as after a zoom).
// Where the text stands, whether it stops at the box and the symbols it marks come from the
// box's layout and are asked at every paint.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/KeptText.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

/// What one paint of a cell's text reads of the model.
struct SZTCellText
{
    CTextStyle style{0};
    CShadowStyle shadow{0};
    QString value;
    QString prefix;
    /// False: the cell has nothing to draw.
    bool drawn = false;
    /// Whether it may serve later paints of the same epoch: false for texts that change
    /// without the model changing (auto-text tags such as the date, formula values) and for
    /// what an element under edit shows.
    bool keepable = true;
};

class CZTCellTextKeep
{
public:
    using SRead = SZTCellText;

    /// The read kept for `epoch` (never 0); null when another epoch's (or none) is kept.
    const SRead *KeptFor(std::uint32_t epoch) const
    {
        return epoch != 0 && m_epoch == epoch ? &m_read : nullptr;
    }
    /// Keeps `read` for `epoch` (0 keeps nothing); the laid-out texts stay, each made again
    /// by the canvas when what it was made from differs.
    const SRead &Keep(SRead &&read, std::uint32_t epoch);

    /// The line starts kept for `text` wrapped in `width`; null when none are kept for them
    /// (a new read drops them).
    const std::vector<int> *KeptLineStarts(const QString &text, double width) const
    {
        return m_hasStarts && m_startsWidth == width && m_startsText == text ? &m_starts : nullptr;
    }
    /// Keeps the line starts of `text` wrapped in `width`.
    const std::vector<int> &KeepLineStarts(const QString &text, double width,
                                           std::vector<int> &&starts);

    zt::gfx::KeptText &ValueLayout() { return m_valueLayout; }
    zt::gfx::KeptText &PrefixLayout() { return m_prefixLayout; }

private:
    std::uint32_t m_epoch = 0;
    SRead m_read;
    zt::gfx::KeptText m_valueLayout;
    QString m_startsText;
    double m_startsWidth = 0;
    std::vector<int> m_starts;
    bool m_hasStarts = false;
    zt::gfx::KeptText m_prefixLayout;
};

} // namespace kvx
