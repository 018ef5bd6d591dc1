#pragma once

// CZTBoxPlainMeasure: the measuring of a plain box (CZTBox::Layout, ZTBoxPlainMeasure.cpp),
// from its frame and margins alone. A plain box has its size held from the epoch's first walk
// (no box layout, neither multi-record nor a record box), no content layout kept or shown,
// none handed in by the request, and is not an extended box (whose sizes and margins may be
// overridden). Its least and greatest sizes are the walk's; its content is what
// CZTBoxFieldsLayout::Run gives without a layout, the size asked of it with the symbol row,
// cut by PostFieldsLayout's greatest width; the frame and the margins are taken once for the
// level's start width and the outer size. It keeps the box and what its measuring read
// before the content. Lengths are in inches.

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <cassert>
#include <cstdint>

namespace kvx {

class CZTBoxPlainMeasure
{
public:
    /// The measuring of `box`: `uniform` and `condForm` the chart's uniform sizing and
    /// conditional formats, `symbolRow` and `symbol` the heights of its symbol row (with its
    /// list's) and of a symbol, `widest` the greatest width the first walk read.
    CZTBoxPlainMeasure(CZTBox &box, bool uniform, bool condForm, double symbolRow, double symbol,
                       double widest)
        : m_box(box)
        , m_widest(widest)
        , m_symbolRow(symbolRow)
        , m_symbol(symbol)
        , m_uniform(uniform)
        , m_condForm(condForm)
    {}

    /// The chart's styles epoch of the measuring walk (0: not known) and, when the node keeps
    /// its flag word for it (`flagsKept`), that word (`flags`): the frame and the position's
    /// flags are then taken of the kept styles without the chart being asked.
    void TakeKept(std::uint32_t epoch, bool flagsKept, std::uint32_t flags)
    {
        m_epoch = epoch;
        m_flagsKept = flagsKept;
        m_flags = flags;
    }

    /// Whether `box`, measured for `info` with its size held from the first walk (`kept`),
    /// is a plain box.
    static bool IsPlain(CZTBox &box, const CLayoutInfo *info, bool kept)
    {
        return kept && info && !box.m_mainLayoutInfo && box.m_shownLayout == CZTBox::slNone &&
               !box.altLayout() && !info->GetLSBoxLayout() && !box.IsExtBox();
    }

    /// CZTBox::GetMinSize as the hold answers it: the least size the first walk read
    /// (`least`), nought where the box's automatic size was dropped.
    CDSize LeastSize(const double (&least)[2]) const
    {
        CDSize size(least[0], least[1]);
        if (m_box.CZTBox::IsAutoWidth()) {
            if (m_box.GetLayoutFlags() & CZTGroupBox::lfAutoWidthDropped)
                size.cx = 0;
            if (m_box.GetLayoutFlags() & CZTGroupBox::lfAutoHeightDropped)
                size.cy = 0;
        }
        assert(size.cx == m_box.GetMinSize(m_condForm).cx &&
               size.cy == m_box.GetMinSize(m_condForm).cy);
        return size;
    }

    /// Measures the content for the size asked of it (`asked`, widened to the level's widest
    /// box seen so far, which `widthRead` and `widthSeen` say was read and what it was), and
    /// the box's outer size around it; the box is marked truncated when its width is cut.
    void Measure(CLayoutInfo &info, CDSize &asked, bool &widthRead, double &widthSeen);

private:
    CZTBox &m_box;
    double m_widest;
    double m_symbolRow;
    double m_symbol;
    bool m_uniform;
    bool m_condForm;
    bool m_flagsKept = false;
    std::uint32_t m_epoch = 0;
    std::uint32_t m_flags = 0;
};

} // namespace kvx
