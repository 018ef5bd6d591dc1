// The layout answers a box gives through its element interface: its least and greatest size
// from its position's layout, whether the layout locks it, and the demote level of its parent.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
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
} // namespace

CDSize CZTBox::GetMinSize(bool withConditionalFormats)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
    readBoxPosLayout(GetRecord(), layout, withConditionalFormats);
    CDSize size = layout.m_boxSize;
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
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
    readBoxPosLayout(GetRecord(), layout, withConditionalFormats);
    return layout.m_maxWidth;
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
