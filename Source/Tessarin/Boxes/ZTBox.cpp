#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBoxFieldsLayout.h"
#include "Tessarin/Boxes/ZTBoxMarginsTable.h"
#include "Tessarin/Boxes/ZTBoxNavigation.h"
#include "Tessarin/Boxes/ZTBoxPaintKeep.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/ZTEditSession.h"

namespace kvx {

// The node blocks give a box a slot of its own size: on whole cache lines, every box starts on
// one, and the lines its walks hint ahead are the lines they read.
static_assert(sizeof(CZTBox) % 64 == 0, "a box node on whole cache lines");
static_assert(sizeof(CZTBox) == 576, "a box node of nine lines");

SZTBoxRareState::SZTBoxRareState() = default;
SZTBoxRareState::~SZTBoxRareState() = default;

CZTBox::CZTBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *position, int level)
    : CZTBoxNode(chart, parent, position, level)
{
    // From here AsBox answers the box.
    m_layoutFlags |= lfBox;
}

CZTBox::~CZTBox()
{
    // The content layouts may refer to the record boxes: they go first.
    m_shownLayout = slNone;
    delete m_mainLayoutInfo;
    m_mainLayoutInfo = nullptr;
    if (m_rare) {
        delete m_rare->altLayoutInfo;
        m_rare->altLayoutInfo = nullptr;
    }
    // Record boxes own nothing below them: deleting them here reaches one level only.
    if (m_rare)
        m_rare->records.Clear();
}

void CZTBox::keepTracedSizesApart(const CDSize &inner, const CDSize &outer)
{
    SZTBoxRareState &kept = rare();
    kept.tracedInnerSize = inner;
    kept.tracedOuterSize = outer;
    m_tracedSizesApart = true;
}

void CZTBox::setTracedSizes(const CDSize &inner, const CDSize &outer)
{
    if (TracedSameBits(inner, m_innerSize) && TracedSameBits(outer, m_sizing.outerSize))
        m_tracedSizesApart = false;
    else
        keepTracedSizesApart(inner, outer);
}

CZTBoxPaintKeep &CZTBox::paintKeep() const
{
    std::unique_ptr<CZTBoxPaintKeep> &kept = const_cast<CZTBox *>(this)->rare().paintKeep;
    if (!kept)
        kept = std::make_unique<CZTBoxPaintKeep>();
    return *kept;
}

void CZTBox::setShownLayout(CZTBoxLayoutInfo *info)
{
    if (info != shownLayout())
        NoteContentElementsChanged();
    if (!info) {
        m_shownLayout = slNone;
    } else if (info == m_mainLayoutInfo) {
        m_shownLayout = slMain;
    } else if (info == altLayout()) {
        m_shownLayout = slAlternate;
    } else {
        rare().otherLayoutInfo = info;
        m_shownLayout = slOther;
    }
}

const CDRect &CZTBox::keptMargins() const
{
    return m_marginsIndex == CZTBoxMarginsTable::noIndex ? m_rare->margins
                                                         : CZTBoxMarginsTable::At(m_marginsIndex);
}

void CZTBox::keepMargins(const CDRect &margins)
{
    m_marginsIndex = CZTBoxMarginsTable::Find(margins);
    if (m_marginsIndex == CZTBoxMarginsTable::noIndex)
        rare().margins = margins;
}

CZTBoxList &CZTBoxNode::noRecords()
{
    static CZTBoxList none;
    return none;
}

std::vector<CZTContentBox *> CZTBox::GetContentRecords()
{
    std::vector<CZTContentBox *> records;
    for (CZTBox *record : GetMRBChildList())
        if (record)
            records.push_back(record);
    return records;
}

void CZTBox::detachOwned(std::vector<CZTGroupBox *> &out)
{
    if (m_rare) {
        for (CZTBox *record : m_rare->records)
            out.push_back(record);
        m_rare->records.RemoveAll();
    }
    CZTGroupBox::detachOwned(out);
}

QString CZTBox::GetName()
{
    if (GetPositionKind() == zpkCoBox)
        return {};
    auto *object = dynamic_cast<XObject *>(GetXObj());
    if (!object)
        return {};
    XVariant name;
    object->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

void CZTBox::SetCollapsed(bool collapsed)
{
    if (!GetRecord())
        return;
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
    layout.m_options = collapsed ? std::uint32_t(poCollapsed) : 0u;
    executeOnPosition(&layout, collapsed ? EZTEditAction::Collapse : EZTEditAction::Uncollapse);
}

bool CZTBox::IsHitPosition() const
{
    const int kind = GetPositionKind();
    return kind >= zpkCoManager && kind <= zpkBox;
}

XChSubChart *CZTBox::GetChildSubChart() const
{
    XChPosition *position = GetRecord();
    // An engine position links to a sub-chart only with its own sub-chart flag, or its
    // multi-record leader's (every box's measuring asks).
    if (const CPosition *own = ExactCast<CPosition>(position);
        own && (own->Flags() & (CPosition::pfOwnSubChart | CPosition::pfMultiRecord)) == 0)
        return nullptr;
    XPtr<XChSubChart> linked;
    if (!position || !position->GetLinkedSubChart(&linked))
        return nullptr;
    return linked.Get();
}

bool CZTBox::IsFixedSize() const
{
    const IElementHost *chart = GetChart();
    return m_fixedSize ||
           (chart && chart->Flags().IsUniformBoxSize() && chart->Flags().IsUniformBoxMaxWidth());
}

void CZTBox::GetBoxStyle(CBoxStyle &style) const
{
    XPropAuto<CBoxStyleProp> read(CBoxStyle::AllMembers);
    XChPosition *position = GetRecord();
    CDataUnknown *object = position ? position->AsDataUnknown() : nullptr;
    const bool rules = GetChart() && GetChart()->Flags().IsCondFormInUse();
    if (object && object->GetProp(&read, rules))
        style = read;
    else
        style = CBoxStyle(CBoxStyle::AllMembers);
}

void CZTBoxFieldsLayout::ReleaseBoxLayoutInfo()
{
    for (CZTBoxLayoutInfo *info : {m_box.m_mainLayoutInfo, m_box.altLayout()})
        if (info)
            info->ReleaseXBoxLayout();
}

CZTMRBInnerBox *CZTBox::AddMRBBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *record,
                                  int level)
{
    auto *inner = new CZTMRBInnerBox(chart, parent, record, level, this);
    rare().records.TransferAddTail(inner);
    return inner;
}

CZTElement *CZTBox::GetNextObject(bool skipIntermediate)
{
    return CZTBoxNavigation(*this).GetNextBox(skipIntermediate, false);
}

CZTElement *CZTBox::GetPrevObject(bool skipIntermediate)
{
    return CZTBoxNavigation(*this).GetPrevBox(skipIntermediate, false);
}

bool CZTBox::VisitRecordBoxes(RecordBoxVisit visit, void *data, bool backwards)
{
    CZTBoxList &records = GetMRBChildList();
    if (backwards) {
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            if (visit(*record, data))
                return true;
        }
        return false;
    }
    for (CZTBox *record : records) {
        if (visit(record, data))
            return true;
    }
    return false;
}

void CZTBox::DeleteMRBBox(CZTBox *box)
{
    if (!m_rare)
        return;
    auto at = m_rare->records.Find(box);
    if (!at)
        return;
    m_rare->records.RemoveAt(at);
    delete box;
}

CZTMRBInnerBox::CZTMRBInnerBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *record,
                               int level, CZTBox *head)
    : CZTBox(chart, nullptr, record, level)
    , m_head(head)
{
    setParentPointer(parent);
}

} // namespace kvx
