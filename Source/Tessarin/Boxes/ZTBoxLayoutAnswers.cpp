// The layout answers a box gives through its element interface: its least and greatest size
// from its position's layout, whether the layout locks it, and the demote level of its parent.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizeHold.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"

namespace kvx {

namespace {
/// The position layout of `position` with `members`; its defaults when there is none.
void readBoxPosLayout(XChPosition *position, XPropAuto<CPosLayoutProp> &layout, bool rules)
{
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    if (object)
        object->GetProp(&layout, rules);
}
constexpr std::int32_t lockedBoxMembers = 0x3E1FA;

/// The box size of the position layout of `box`: held while the box is measured
/// (CZTBoxSizeHold, with the box layout from an engine position), read of the position
/// otherwise.
void heldBoxSizeOf(const CZTBox &box, bool rules, CDSize &least, double &widest)
{
    if (const CZTBoxSizeHold::SHeld *held = CZTBoxSizeHold::FindAll(box, rules)) {
        least = held->least;
        widest = held->widest;
        return;
    }
    if (CZTBoxSizeHold::Find(box, rules, least, widest))
        return;
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
    readBoxPosLayout(box.GetRecord(), layout, rules);
    least = layout.m_boxSize;
    widest = layout.m_maxWidth;
    CZTBoxSizeHold::Keep(box, rules, least, widest);
}
} // namespace

CDSize CZTBox::GetMinSize(bool withConditionalFormats)
{
    CDSize size;
    double widest = 0;
    heldBoxSizeOf(*this, withConditionalFormats, size, widest);
    // Only the automatic width is tested, for both sides: the engine drops the automatic
    // sizes of a box whose width it fixed.
    if (IsAutoWidth()) {
        if (GetLayoutFlags() & lfAutoWidthDropped)
            size.cx = 0;
        if (GetLayoutFlags() & lfAutoHeightDropped)
            size.cy = 0;
    }
    return size;
}

double CZTBox::GetMaxSize(bool withConditionalFormats)
{
    CDSize least;
    double widest = 0;
    heldBoxSizeOf(*this, withConditionalFormats, least, widest);
    return widest;
}

bool CZTBox::IsLockedBox()
{
    XPropAuto<CPosLayoutProp> layout(lockedBoxMembers);
    readBoxPosLayout(GetRecord(), layout, true);
    return layout.HasOption(poOption21);
}

int CZTBoxSizing::GetBoxDemote() const
{
    const CZTGroupBox *parent = m_box.GetParent();
    return parent ? parent->GroupDemote() : 0;
}

} // namespace kvx
