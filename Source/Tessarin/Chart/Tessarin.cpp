#include "Tessarin/Chart/Tessarin.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/ChartLayoutRun.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Model/ChartModel_p.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kvx {

namespace {

/// After a step that gave `boxes` (all of `chart`) nothing but new border colours, where the
/// model moved by nothing else since the last run: asks `update` for their repaint alone,
/// nothing built or laid out; false, and nothing done, otherwise.
bool repaintForColours(CTessarin &chart, CViewUpdateInfo &update,
                       const std::vector<CZTBox *> &boxes)
{
    if (boxes.empty() || !chart.GetXSubChart() || !chart.GetRootGroupBox() ||
        !chart.Outline().OnlyColoursChangedSinceRun())
        return false;
    chart.Outline().NoteColoursRepainted();
    update.m_initKind = ikNone;
    update.m_initInfo.m_initKind = ikNone;
    update.m_layoutInfo.m_scopeMask = 0;
    CInvalidateInfo &repaint = update.m_invalidateInfo;
    if (repaint.m_needInvalidate == 1)
        return true;
    // Past as many as a step lays out one by one the whole window is painted again.
    constexpr std::size_t repaintedOneByOne = 20;
    if (boxes.size() > repaintedOneByOne) {
        repaint.m_needInvalidate = 1;
        repaint.m_rects.clear();
        return true;
    }
    repaint.m_needInvalidate = 32;
    for (CZTBox *box : boxes)
        repaint.m_rects.push_back(box->GetDrawRect());
    return true;
}

} // namespace

CTessarin::CTessarin(XChSubChart *subChart, const CTessarinAttr *attributes,
                     const CDataInterfaceHolder &holder, const CDRect *rect)
    : CChartPainting(static_cast<IElementHost &>(*this), *this, holder, rect)
    , CChartOutput(static_cast<IElementHost &>(*this), *this)
    , CChartHitTest(static_cast<IElementHost &>(*this), *this)
    , m_subChart(subChart)
{
    if (attributes)
        m_attributes = *attributes;
}

CTessarin::~CTessarin()
{
    Clear();
}

XObj *CTessarin::GetXObj()
{
    return m_subChart;
}

void CTessarin::Clear()
{
    // The whole tree goes: the index forgets it at once instead of node by node, and keeps
    // room for a tree of the same size.
    const std::size_t nodes = m_index.Size();
    m_index.Clear();
    m_index.Reserve(nodes);
    delete m_root;
    m_root = nullptr;
    // The table's entries named the segments of the tree that went.
    SegmentTable().ForgetTree();
    m_upDrillBox = nullptr;
    m_items.m_freeObjects.Clear();
    GetFreeMPObjList().Clear();
    m_items.m_auxLines.Clear();
    m_lineLabels.ClearLineLabels();
}

void CTessarin::SetXSubChart(XChSubChart *subChart)
{
    m_subChart = subChart;
    Init();
}

void CTessarin::Init(XChPosition *branchRoot, CInitInfo *initInfo, CPageSettings *pageSettings)
{
    (void)initInfo;
    ++m_initCount;
    m_levelCount = 0;
    m_viewLink.SetHighlightRect(CDRect());
    Clear();
    m_branchMode = branchRoot != nullptr;
    m_branchRoot = nullptr;
    if (!m_subChart)
        return;
    m_ignoreCollapsed = !m_settings.IsCollapseBranches();
    m_flags.m_hasPictureFields = false;

    XChPosition *start = branchRoot ? branchRoot : ChartModelTop(m_subChart);
    if (start)
        AddGroupBox(start, nullptr, 0, true);

    if (XChPosition *link = ChartModelDrillLinkBox(m_subChart)) {
        if (auto *box = dynamic_cast<CZTBox *>(m_finder.Find(link, true))) {
            box->SetUpDrill(true);
            m_upDrillBox = box;
        }
    }
    m_settings.ReadAdditionalDrills();
    InitFreeObjects();
    InitAuxLines();
    m_items.m_margins.SetTessarin(this);

    CLayoutInfo layout;
    layout.m_pageSettings = pageSettings;
    Layout(layout);
}

void CTessarin::NoteBoxLevel(int level)
{
    if (level > m_levelCount)
        m_levelCount = level;
}

// Makes the node of one position; answers it and whether it is a box. With `place` (a place
// the parent's child list holds for it) the node takes that place, else it is appended to the
// parent's list.
CZTGroupBox *CTessarin::makeNode(XChPosition *position, CZTGroupBox *parent, int level,
                                 CZTGroupBoxList::POSITION place, bool &made)
{
    made = false;
    // A node made for a place its parent holds is made without a parent and takes the place.
    CZTGroupBox *const listParent = place ? nullptr : parent;
    const int kind = position->GetKind();
    if (kind == zpkRoot || kind == zpkGroup) {
        auto *node = new CZTGroupBox(this, listParent, position);
        if (place)
            node->TakeChildPlace(parent, place);
        if (!parent) {
            m_root = node;
            if (m_branchMode)
                m_branchRoot = position;
        }
        return node;
    }
    if (m_branchMode && !parent) {
        // A branch shown alone hangs under a plain root made from the sub-chart's top.
        m_root = new CZTGroupBox(this, nullptr, ChartModelTop(m_subChart));
        parent = m_root;
        m_branchRoot = position;
    }
    auto *box = new CZTBox(this, place ? nullptr : parent, position, level + 1);
    if (place)
        box->TakeChildPlace(parent, place);
    if (!parent && !m_root)
        m_root = box; // a sub-chart whose top is a box: that box is the tree
    NoteBoxLevel(level + 1);
    made = true;
    std::vector<XChPosition *> records;
    ChartModelRecords(position, records);
    for (XChPosition *record : records)
        box->AddMRBBox(this, parent, record, level + 1);
    return box;
}

void CTessarin::AddGroupBox(XChPosition *position, CZTGroupBox *parent, int level, bool recurse)
{
    if (!position)
        return;
    // The branch is built depth first in model order, as a recursive pass would, from a list
    // of pending positions: a chain as deep as the model allows needs no deeper stack.
    // A node's children get their places in its list as it is made (empty till each child is
    // made): the list nodes of one node's children lie together, and the lists in the order
    // of their nodes, the order the tree's walks read them in, where a child entered as it
    // was made had its list node among its elder siblings' branches.
    struct Pending
    {
        XChPosition *position;
        CZTGroupBox *parent;
        int level;
        CZTGroupBoxList::POSITION place;
    };
    std::vector<Pending> pending{{position, parent, level, {}}};
    std::vector<XChPosition *> children;
    // A branch that goes on on a sub-chart of its own is drawn there, below that sub-chart's
    // top, and not on the charts above it.
    XChPosition *const shownTop = ChartModelTop(m_subChart);
    // A whole branch enters the index in one batch. When building fails half way the nodes
    // made so far stay in the tree and are entered as well; should entering them fail too, the
    // first failure goes on and those nodes are only missing from the index.
    struct IndexBatch
    {
        CZTBoxIndex &index;
        bool open = true;
        explicit IndexBatch(CZTBoxIndex &of)
            : index(of)
        {
            index.OpenBatch();
        }
        void Close()
        {
            open = false;
            index.CloseBatch();
        }
        ~IndexBatch()
        {
            if (!open)
                return;
            try {
                index.CloseBatch();
            } catch (...) {
            }
        }
        IndexBatch(const IndexBatch &) = delete;
        IndexBatch &operator=(const IndexBatch &) = delete;
    };
    std::optional<IndexBatch> batch;
    if (recurse)
        batch.emplace(m_index);
    try {
        while (!pending.empty()) {
            const Pending item = pending.back();
            bool made = false;
            CZTGroupBox *node = makeNode(item.position, item.parent, item.level, item.place, made);
            pending.pop_back();
            if (!recurse || !node ||
                (item.position != shownTop && ChartModelBranchGoesOn(item.position)))
                continue;
            ChartModelChildren(item.position, children);
            const int childLevel = item.level + (made ? 1 : 0);
            const std::size_t first = pending.size();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back({*child, node, childLevel, {}});
            // The places in the children's order: the first child is taken first.
            for (std::size_t at = pending.size(); at > first; --at)
                pending[at - 1].place = node->AddChildPlace();
        }
    } catch (...) {
        // No list keeps an empty place: the children not made are left out, as a build that
        // fails half way leaves them (a node made before its making failed keeps its place).
        for (const Pending &left : pending)
            if (left.place)
                left.parent->RemoveChildPlace(left.place);
        throw;
    }
    if (batch)
        batch->Close();
}

void CTessarin::Reconstruct(CViewUpdateInfo &update)
{
    if (update.m_initKind == ikFull && keepTreeAfterValues(update))
        return;
    switch (update.m_initKind) {
    case ikSubChart: {
        XPtr<XChSubChart> shown;
        if (XChart *chart = GetXChart())
            chart->GetChartSubChart(&shown);
        SetXSubChart(shown ? shown.Get() : m_subChart);
        return;
    }
    case ikPositions:
        if (AddDeleteBoxes(update)) {
            update.m_initKind = ikNone;
            // The uniform-size pass the step asked for stays with the incremental layout.
            update.m_layoutInfo.m_scopeMask =
                CLayoutInfo::scIncremental |
                (update.m_layoutInfo.m_scopeMask & CLayoutInfo::scExternalOnly);
        }
        break;
    case ikDrawings:
        InitFreeObjects();
        InitAuxLines();
        update.m_initKind = ikNone;
        update.m_layoutInfo.m_scopeMask |= 8;
        break;
    default:
        break;
    }
    if (update.m_initKind != ikNone) {
        Init(m_branchMode ? m_branchRoot : nullptr, &update.m_initInfo, nullptr);
        return;
    }
    // A few boxes given new border colours alone are painted again where they stand.
    if (update.m_layoutInfo.m_scopeMask == CLayoutInfo::scIncremental &&
        repaintForColours(*this, update, update.m_lookBoxes))
        return;
    if (update.m_layoutInfo.m_scopeMask != 0) {
        if (update.m_layoutInfo.IsBoxWidthOrExternal())
            update.m_layoutInfo.m_clearBoxElements = false;
        // Values that measure as before keep the layout: only their boxes are repainted.
        const EValueEditLayout valueEdits =
            update.m_layoutInfo.m_scopeMask == CLayoutInfo::scIncremental &&
                    !update.m_valueEditBoxes.empty()
                ? CChartLayoutRun(*this).KeepAfterValueEdits(update.m_layoutInfo,
                                                             update.m_valueEditBoxes)
                : EValueEditLayout::Run;
        if (valueEdits == EValueEditLayout::Kept) {
            update.m_layoutInfo.m_scopeMask = 0;
            if (update.m_invalidateInfo.m_needInvalidate != 1) {
                update.m_invalidateInfo.m_needInvalidate = 32;
                for (CZTBox *box : update.m_valueEditBoxes)
                    update.m_invalidateInfo.m_rects.push_back(box->GetDrawRect());
            }
            return;
        }
        // A few boxes given nothing but other sizes (a box's handle released) keep the
        // styles and the other boxes' measuring too.
        if (valueEdits == EValueEditLayout::Run && !update.m_lookBoxes.empty() &&
            update.m_valueEditBoxes.empty() &&
            update.m_layoutInfo.m_scopeMask == CLayoutInfo::scIncremental)
            CChartLayoutRun(*this).FollowOwnSizings(update.m_layoutInfo, update.m_lookBoxes);
        const std::uint32_t generation = m_outline.GetLayoutGeneration();
        Layout(update.m_layoutInfo);
        // Values alone changed: the run laid out the tree it found and kept its nodes' styles.
        // A few boxes given looks of their own (a size, a border) by a step that made,
        // deleted, collapsed, hid and re-typed nothing keep the tree as well: the hit-test
        // index takes the new places without walking it.
        if (valueEdits == EValueEditLayout::StylesHold || !update.m_lookBoxes.empty())
            HitTestTreeKept(generation);
    }
}

void CTessarin::HitTestBoxMoved(CZTBox &box)
{
    m_outline.NoteNodeWritten();
    CChartHitTest::HitTestBoxMoved(box);
}

// After a step that wrote only values of many boxes, or nothing but many boxes' sizes (the full
// build it asks for): keeps the tree and lays out again the written boxes' fields over it, when
// a build would make every node again as it stands; false, and nothing done, otherwise.
bool CTessarin::keepTreeAfterValues(CViewUpdateInfo &update)
{
    // A build reads no box's size and no box's own box format (its border, fill, shape):
    // where the model moved by nothing else since the last run read it, over the same tree,
    // the tree stands as a build would make it again, and the boxes laid out again over it
    // (as a step of a few boxes lays them out) give what the build's layout gives.
    if (const std::vector<CZTBox *> &sized = update.m_manySizedBoxes; !sized.empty()) {
        if (!m_subChart || !m_root ||
            !(m_outline.OnlySizesChangedSinceRun() || m_outline.OnlyLooksChangedSinceRun()))
            return false;
        for (CZTBox *box : sized)
            if (!box || box->GetChart() != this)
                return false;
        // Nothing but their border colours: every box stays where it is, painted otherwise.
        if (repaintForColours(*this, update, sized))
            return true;
        m_viewLink.SetHighlightRect(CDRect());
        for (CZTBox *box : sized)
            box->ForceFieldsLayout();
        update.m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
        // Nothing but sizes: the run lays out the tree it finds with the nodes' styles kept,
        // and the hit-test index takes the new places without walking it.
        const bool sizesOnly = m_outline.OnlySizesChangedSinceRun();
        const std::uint32_t generation = m_outline.GetLayoutGeneration();
        Layout(update.m_layoutInfo);
        if (sizesOnly)
            HitTestTreeKept(generation);
        return true;
    }
    // A build reads the tree's nodes from the positions, their children and records, the
    // drills, the free objects and the aux lines. A step of values alone changes none of them
    // where no value reaches anything but its own box's content (CChartLayoutRun::
    // ValuesReachOnlyTheirBoxes), no grouping expression reads one, and no free object or box's
    // list of its dotted-line reports shows a box's texts. Then the tree stands as a build would
    // make it again, and the layout over it (the written boxes' fields laid out again, the
    // nodes' styles read as a run reads them) gives what the build's layout gives.
    const std::vector<CZTBox *> &boxes = update.m_manyValueBoxes;
    CChartLayoutRun run(*this);
    if (boxes.empty() || !m_subChart || !m_root || m_outline.LayoutRun() != 0 ||
        !run.ValuesReachOnlyTheirBoxes() || ChartModelGroupsByExpression(m_subChart) ||
        !m_items.m_freeObjects.IsEmpty() || !GetFreeMPObjList().IsEmpty() ||
        m_settings.GetDottedReportStyle() == CChartStyle::drtAlphabetical)
        return false;
    for (CZTBox *box : boxes)
        if (!box || box->GetChart() != this)
            return false;
    // What a build resets besides the tree.
    m_viewLink.SetHighlightRect(CDRect());
    for (CZTBox *box : boxes)
        box->ForceFieldsLayout();
    CLayoutInfo &info = update.m_layoutInfo;
    info.m_scopeMask = CLayoutInfo::scIncremental;
    // As after a step of a few boxes' values: the boxes not written keep their content (the
    // written ones lay theirs out again), and measure as their traces say where they may.
    info.m_clearBoxElements = false;
    const EValueEditLayout values = run.KeepAfterValueEdits(info, boxes);
    if (values == EValueEditLayout::Kept) {
        info.m_scopeMask = 0;
        return true;
    }
    const std::uint32_t generation = m_outline.GetLayoutGeneration();
    Layout(info);
    if (values == EValueEditLayout::StylesHold)
        HitTestTreeKept(generation);
    return true;
}

bool CTessarin::AddDeleteBoxes(CViewUpdateInfo &update)
{
    XIter<XChPosition> &addedList = update.m_initInfo.m_added;
    addedList.Restart();
    for (XChPosition *added = nullptr; addedList.Next(&added);) {
        XPtr<XChPosition> parentPosition;
        added->GetParent(&parentPosition);
        auto *parent = dynamic_cast<CZTGroupBox *>(m_finder.Find(parentPosition.Get(), true));
        if (!parent)
            return false;
        if (auto *box = parent->AsBox(); box && box->IsMRBInnerBox())
            return false;
        AddGroupBox(added, parent, parent->GetLevel(), false);
        parent->ReSortChilds();
        if (CZTBox *box = parent->AsBox())
            box->ForceFieldsLayout();
    }
    XIter<XChPosition> &deletedList = update.m_initInfo.m_deleted;
    deletedList.Restart();
    for (XChPosition *deleted = nullptr; deletedList.Next(&deleted);) {
        auto *node = dynamic_cast<CZTGroupBox *>(m_finder.Find(deleted, true));
        if (!node)
            continue;
        CZTBox *box = node->AsBox();
        if (node->HasChilds() || (box && !box->GetMRBChildList().IsEmpty()))
            return false;
        if (box && box->IsMRBInnerBox()) {
            static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox()->DeleteMRBBox(box);
            continue;
        }
        XPtr<XChPosition> parentPosition;
        if (deleted->GetParent(&parentPosition) && parentPosition) {
            auto *parent = dynamic_cast<CZTGroupBox *>(m_finder.Find(parentPosition.Get(), true));
            if (!parent)
                return false;
            parent->DeleteChild(node);
        } else if (node == m_root) {
            delete m_root;
            m_root = nullptr;
        }
    }
    if (m_subChart) {
        // The level count follows the tree that is now there.
        m_levelCount = 0;
        ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    static_cast<CTessarin *>(data)->NoteBoxLevel(box->GetLevel());
            },
            wfHidden | wfCollapsed, this);
    }
    return true;
}

bool CTessarin::IsValid()
{
    auto alive = [](XObj *object) {
        try {
            auto *persistent = dynamic_cast<XObject *>(object);
            return persistent && !persistent->IsDeleted();
        } catch (...) {
            return false;
        }
    };
    if (!m_subChart || !alive(m_subChart))
        return false;
    XProject *project = XGetProject(m_subChart);
    return project && alive(project);
}

QString CTessarin::GetName()
{
    auto *object = dynamic_cast<XObject *>(m_subChart);
    if (!m_subChart)
        return {};
    if (!object)
        return QStringLiteral("--invalid name--");
    XVariant name;
    object->GetDisplayName(name);
    QString text = name.GetKind() == xvText ? name.GetText() : QString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

int CTessarin::GetPageCount(bool singlePage)
{
    if (singlePage)
        return 1;
    // A publishing run that does not print pages puts the chart on one page of its own.
    if (IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
        data && data->GetPublishTarget() >= 0 && data->GetPublishTarget() != iptPrinter)
        return 1;
    const CZTPrintInfo *info = GetZTPrintInfo(false);
    return info ? std::max(1, info->GetPageCount()) : 1;
}

XChart *CTessarin::GetXChart()
{
    // The sub-chart is held by its chart.
    CDataUnknown *object = m_subChart ? m_subChart->AsDataUnknown() : nullptr;
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(up)))
            return chart;
    }
    return nullptr;
}

XProject *CTessarin::GetXProject()
{
    return XGetProject(m_subChart);
}

void CTessarin::GetSubchartId(std::int64_t *out)
{
    auto *object = dynamic_cast<XObject *>(m_subChart);
    if (out && object)
        *out = object->GetKey64();
}

void CTessarin::ForEachBox(ForEachBoxFn callback, int flags, void *data)
{
    // In a layout run the walks after the first with the same flags take its order.
    if (m_root)
        m_outline.VisitOrders().ForEachBox(*m_root, callback, flags, data, m_outline.LayoutRun(),
                                           BoxIndex().Changes());
}

CZTGroupBox *CTessarin::FindFirstOf(FindFirstOfFn predicate, int flags, void *data)
{
    return m_root ? m_root->FindFirstOf(predicate, flags, data) : nullptr;
}

CZTGroupBox *CTessarin::FindFirstOfRight(FindFirstOfFn predicate, int flags, void *data)
{
    return m_root ? m_root->FindFirstOfRight(predicate, flags, data) : nullptr;
}

void CTessarin::GetBoxList(CZTBoxList *list, int flags)
{
    if (!list)
        return;
    list->SetOwner(false);
    ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox())
                static_cast<CZTBoxList *>(data)->AddTail(box);
        },
        flags, list);
}

// Read on the first question after a layout run whose styles epoch it was not read in (only
// the view's level menu asks, so a run does not walk the positions for it).
int CTessarin::GetChartLevelCount() const
{
    if (m_chartLevelToRead) {
        m_chartLevelCount = ChartModelLevelCount(m_subChart);
        m_chartLevelToRead = false;
    }
    return m_chartLevelCount;
}

bool CTessarin::GetVisibleAndHiddenPositions(CZTBoxList &list, bool includeRecordBoxes)
{
    GetBoxList(&list, includeRecordBoxes ? wfHidden | wfRecordBoxes : wfHidden);
    return !list.IsEmpty();
}

CDPoint CTessarin::GetRootPosition()
{
    return m_root ? m_root->GetPosition() : CDPoint();
}

// What the interfaces ask of the chart's parts and collaborators.

bool CTessarin::IsIgnoreCollapsed() const
{
    return m_attributes.m_ignoreCollapsed || m_ignoreCollapsed;
}

IZTPubAdvancedDataInterface *CTessarin::GetPublishingData() const
{
    return GetZTPubAdvancedDataInterface().Get();
}

CDRect CTessarin::GetBoxSizes(bool withFreeObjects, bool withFreeFormBoxes, CDRect *core)
{
    return m_boxExtents.GetBoxSizes(withFreeObjects, withFreeFormBoxes, core);
}

bool CTessarin::IsEnableGDIComment(CViewInfo *viewInfo) const
{
    return CChartPainting::IsEnableGDIComment(viewInfo);
}

CDRect CTessarin::GetPFDRect(zt::gfx::Canvas *graphics, const CDRect &rect)
{
    return CChartPainting::GetPFDRect(graphics, rect);
}

CChartSpatialIndex *CTessarin::HitTestIndex(const CViewInfo *viewInfo)
{
    return CChartHitTest::HitTestIndex(viewInfo);
}

} // namespace kvx
