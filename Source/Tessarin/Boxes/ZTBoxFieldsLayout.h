#pragma once

// CZTBoxFieldsLayout: the content layouts a box keeps of its own and the laying out of its
// fields through them, handed out by the box (CZTBox::FieldsLayouts) to its measuring, its
// editing in place and the chart's release of model layouts (ZTBoxFieldsLayout.cpp). A box
// keeps up to two content layouts measured for two widths (main and alternate), so that a
// later layout at a width already measured takes the result again; that pair is what the
// chart releases. It keeps nothing but the box.

#include "Smorvale/Model/XPtr.h"

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CZTBox;
class CZTBoxElement;
class CZTBoxLayoutInfo;
class ILayoutInfo;

class CZTBoxFieldsLayout
{
public:
    explicit CZTBoxFieldsLayout(CZTBox &box)
        : m_box(box)
    {}

    /// The narrowest the fields are, in symbol heights: room for the symbols of the symbol row.
    static constexpr double leastWidthInSymbols = 2.5;

    /// Lays out the content for `size` (the height less the symbol row) through `layout`,
    /// else the request's nested layout, else the position's; `peerWidths`, when given, seed
    /// an empty peer-width list of the content layout. A layout measured before at the same
    /// width is taken again when the request allows it.
    void Run(ILayoutInfo *info, CDSize &size, kvxl6::ILSBoxLayout *layout,
             const std::vector<double> *peerWidths);
    /// The box layout of the position (the multi-record one for a multi-record box); none.
    kvxl6::ILSBoxLayout *GetPositionBoxLayout(bool condForm, XPtr<kvxl6::ILSBoxLayout> &held) const;
    /// Releases the counted reference the main and the alternate content layout hold to
    /// their prepared layouts of the model; the layout infos themselves stay.
    void ReleaseBoxLayoutInfo();
    /// The main or else the alternate content layout of `box` measured for `width`, the one
    /// a layout at that width takes again; none.
    static CZTBoxLayoutInfo *MeasuredFor(const CZTBox &box, double width);

    /// After a step that wrote values only: keeps the box's content layouts and their elements
    /// for its next laying out, which measures them again instead of making them anew, when
    /// the layout prepared for the box is the design's own and every element still stands for
    /// what the position holds (CZTBoxLayoutInfo::ElementsHoldAfterValues); else false and
    /// nothing changed. The box's fields are laid out again either way at its next layout.
    /// `run`: the layout run whose measuring the box's is replayed against.
    bool KeepElementsThroughValues(const ILayoutInfo &request, std::uint32_t run);
    /// Deletes the layouts kept by KeepElementsThroughValues that no laying out took again.
    void DropKeptForValues();

private:
    /// The main or the alternate layout kept through values for a new layout info of the
    /// box measured for `width` (taken out of its slot); none.
    CZTBoxLayoutInfo *takeKeptForValues(double width);
    /// Deletes the main or the alternate content layout (the shown one cleared when it was
    /// that one).
    void dropMainLayout();
    void dropAltLayout();
    /// The main or the alternate content layout that holds `element` (directly or in one of
    /// its sub-boxes); none when neither does.
    CZTBoxLayoutInfo *layoutHolding(CZTBoxElement *element) const;
    /// The current content layout (main, alternate or none) becomes the shown one.
    void noteLayoutInfos(CZTBoxLayoutInfo *current);
    /// The reuse of a layout measured at `width`; false when none.
    bool reuseLayoutInfo(double width, double symbolRow);

    CZTBox &m_box;
};

} // namespace kvx
