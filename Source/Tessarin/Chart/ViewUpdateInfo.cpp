// What a chart's views do after a model step, decided from the step's change record: the
// chart's own bits first (a new sub-chart or recolouring builds everything again), then the
// sub-chart's (its drawings, boxes added or deleted, sizes), then the sub-chart's positions
// (a few boxes laid out again or repainted, many built again).

#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartRecords.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvx {

namespace {

/// Class ids of the change record's entries.
constexpr int viewUpdatePersonClass = -8;
constexpr int viewUpdatePositionClass = -39;
constexpr int viewUpdateSubChartClass = -41;
constexpr int viewUpdateChartClass = -42;

/// Bits of the chart's word.
enum EViewChartBit : int {
    vcbRecolour = 0x80,
    vcbRepaint = 0x100,
    vcbSubChartsChanged = 0x800,
    vcbLayoutIncremental = 0x1000,
    vcbRelayout = 0x2000,
    vcbPageSetup = 0x4000,
};

/// Bits of the sub-chart's word.
enum EViewSubChartBit : int {
    vsbReplaced = 0x2,
    vsbUniform = 0x4,
    vsbRebuild = 0x20,
    vsbIgnored = 0x40,
    vsbDrawings = 0x300,
    vsbSizes = 0x800 | 0x1000,
    vsbPositions = 0x4000,
    vsbLayoutOnly = 0x5804,
    vsbFields = 0x2000,
};

/// Bits of a position's word.
enum EViewPositionBit : int {
    vpbAdded = 0x1,
    vpbRemoved = 0x2,
    vpbRepaint = 0x4,
    vpbLayout = 0x4800,
    vpbFields = 0x2000,
    vpbRecreated = 0x8000,
    /// The position was given a box format of its own (its size, border, fill): its box is
    /// laid out again as a box whose fields changed.
    vpbOwnFormat = 0x800000,
};

/// The bit a person's value written in a step reports for the person.
constexpr int viewUpdatePersonValues = 0x4;

/// Up to this many boxes whose fields changed are laid out again one by one.
constexpr std::size_t viewUpdateFieldBoxes = 20;
/// Up to this many repainted boxes are repainted one by one.
constexpr std::size_t viewUpdateRepaintBoxes = 4;

/// The bits of `object` in the step, or the bits of its whole class for none.
int viewUpdateBitsOf(XUpdator &updator, XObj *object, int classId)
{
    return object ? updator.GetObjectFlags(object) : updator.GetClassFlags(classId);
}

/// The box a changed position is drawn as: an inner record box stands for its head box.
CZTBox *viewUpdateBoxOf(CTessarin &chart, XChPosition *position)
{
    auto *node = dynamic_cast<CZTGroupBox *>(chart.Finder().Find(position, true));
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (auto *inner = dynamic_cast<CZTMRBInnerBox *>(box); inner && inner->GetMRBHeadBox())
        return inner->GetMRBHeadBox();
    return box;
}

/// Whether the step wrote nothing but values shown in positions: every class the record holds
/// reports nothing, or positions and their sub-chart only their fields, persons only their
/// values; nothing made or deleted, no type changed.
bool viewUpdateOnlyValues(XUpdator &updator)
{
    std::map<XObj *, const ITypeChange *> types;
    if (updator.GetTypeChanges(types))
        return false;
    for (const auto &[classId, bits] : updator.GetReportedClasses()) {
        bool allowed = bits == 0;
        if (classId == viewUpdatePositionClass)
            allowed = allowed || bits == vpbFields;
        else if (classId == viewUpdateSubChartClass)
            allowed = allowed || (bits & ~vsbIgnored) == vsbFields;
        else if (classId == viewUpdatePersonClass)
            allowed = allowed || bits == viewUpdatePersonValues;
        if (!allowed)
            return false;
        for (int kind : {int(ufCreated), int(ufDeleted)}) {
            XPtr<XIterator> listed;
            if (updator.GetObjects(kind, classId, &listed) && listed && listed->xiGetSize() > 0)
                return false;
        }
    }
    return true;
}

/// Whether the step wrote nothing but the looks of positions themselves: positions and the
/// chart's sub-chart (its bits `subChartBits`) report only their fields or own formats, every
/// other class but the sub-charts' nothing (no person's value among them); nothing made or deleted, no type
/// changed. Whether those looks were only boxes' sizes is the chart's to tell from the model
/// (CTessarin::Reconstruct).
bool viewUpdateOnlyPositionLooks(XUpdator &updator, int subChartBits)
{
    if (subChartBits != 0 && subChartBits != vsbFields)
        return false;
    std::map<XObj *, const ITypeChange *> types;
    if (updator.GetTypeChanges(types))
        return false;
    for (const auto &[classId, bits] : updator.GetReportedClasses()) {
        if (classId != viewUpdateSubChartClass && bits != 0 &&
            !(classId == viewUpdatePositionClass && (bits & ~(vpbFields | vpbOwnFormat)) == 0))
            return false;
        for (int kind : {int(ufCreated), int(ufDeleted)}) {
            XPtr<XIterator> listed;
            if (updator.GetObjects(kind, classId, &listed) && listed && listed->xiGetSize() > 0)
                return false;
        }
    }
    return true;
}

} // namespace

CViewUpdateInfo::CViewUpdateInfo(CTessarin *chart, XUpdator *updator)
    : m_chart(chart)
    , m_updator(updator)
{
    if (!m_chart || !m_updator)
        return;
    XChart *model = m_chart->GetXChart();
    XChSubChart *subChart = m_chart->GetXSubChart();
    m_chartMask = viewUpdateBitsOf(*m_updator, model, viewUpdateChartClass);
    m_subChartMask = viewUpdateBitsOf(*m_updator, subChart, viewUpdateSubChartClass);
    CheckChartChanges();
    if (m_continue)
        CheckSubChartChanges();
    if (m_continue)
        CheckPositionChanges();
}

void CViewUpdateInfo::setInit(int kind)
{
    m_initKind = kind;
    m_initInfo.m_initKind = kind;
}

void CViewUpdateInfo::CheckChartChanges()
{
    const int c = m_chartMask;
    if (c & vcbSubChartsChanged) {
        setInit((m_subChartMask & vsbReplaced) ? ikSubChart : ikFull);
        m_continue = false;
        return;
    }
    if (c & vcbRecolour) {
        setInit(ikFull);
        m_continue = false;
        return;
    }
    if (c & vcbPageSetup)
        m_layoutInfo.m_scopeMask = CLayoutInfo::scPageSetup;
    if (c & vcbRelayout) {
        m_layoutInfo.m_scopeMask = 0x80;
        m_layoutInfo.m_forceFieldsLayout = true;
        return;
    }
    if (c & vcbRepaint) {
        m_invalidateInfo.m_needInvalidate = 1;
        if (c & vcbLayoutIncremental)
            m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
    }
}

void CViewUpdateInfo::CheckSubChartChanges()
{
    int m = m_subChartMask & ~vsbIgnored;
    m_subChartMask = m;
    if (m == 0)
        return;
    // Positions with their fields and sizes count as positions. A box added with its looks
    // also reports the uniform sizes of its level, which a layout pass over the tree meets
    // without the tree being built again; one added with a format or sizing of its own reports
    // it as changed fields.
    if (const int rest = m & ~vsbUniform; rest == 0x6C00 || rest == 0x6E80 || rest == 0x6000 ||
                                          rest == 0x6800 || rest == 0x6A80)
        m = (rest & 0x80) | vsbPositions | (m & vsbUniform);
    if ((m & ~vsbDrawings) == 0) {
        setInit(ikDrawings);
    } else if (m == vsbRebuild) {
        setInit(ikFull);
    } else if ((m & ~vsbLayoutOnly) == 0) {
        if (m & vsbSizes)
            m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
        if (m & vsbPositions) {
            const std::vector<XChPosition *> added = changedPositions(vpbAdded);
            const std::vector<XChPosition *> removed = changedPositions(vpbRemoved);
            const std::vector<XChPosition *> recreated = changedPositions(vpbRecreated);
            m_initInfo.m_added = listOf(added);
            m_initInfo.m_deleted = listOf(removed);
            m_initInfo.m_checked = listOf(recreated);
            // A position reported added that the chart shows already was moved: its node
            // stands in the old place, and only a build puts it in the new one.
            const bool moved = std::any_of(added.begin(), added.end(), [this](XChPosition *each) {
                return m_chart->Finder().Find(each, true) != nullptr;
            });
            setInit((!added.empty() || !removed.empty()) && recreated.empty() && !moved
                        ? ikPositions
                        : ikFull);
            if (m & vsbUniform)
                m_layoutInfo.m_scopeMask |= CLayoutInfo::scExternalOnly;
        } else if (m & vsbUniform) {
            m_layoutInfo.m_scopeMask |= CLayoutInfo::scExternalOnly;
        }
    } else if (m != vsbFields) {
        setInit(ikFull);
        m_continue = false;
    }
}

void CViewUpdateInfo::CheckPositionChanges()
{
    if (!changedPositions(vpbRecreated).empty()) {
        setInit(ikFull);
        return;
    }
    std::vector<XChPosition *> fields = changedPositions(vpbFields | vpbOwnFormat);
    if (m_initKind == ikPositions) {
        // The boxes added are made and measured whole, the boxes removed go: the fields of
        // neither are a change to lay out.
        const std::vector<XChPosition *> added = changedPositions(vpbAdded);
        const std::vector<XChPosition *> removed = changedPositions(vpbRemoved);
        std::unordered_set<XChPosition *> made(added.begin(), added.end());
        made.insert(removed.begin(), removed.end());
        fields.erase(std::remove_if(fields.begin(), fields.end(),
                                    [&made](XChPosition *each) { return made.count(each) != 0; }),
                     fields.end());
    }
    if (!fields.empty()) {
        if (fields.size() > viewUpdateFieldBoxes) {
            setInit(ikFull);
            // Each position shown as its own box: after a step of values only, or one that
            // changed nothing but these boxes' sizes (the chart tells from the model), the
            // chart may keep its tree for them.
            std::vector<CZTBox *> boxes;
            boxes.reserve(fields.size());
            for (XChPosition *position : fields) {
                CZTBox *box = viewUpdateBoxOf(*m_chart, position);
                if (!box || box->GetXPosition() != position)
                    return;
                boxes.push_back(box);
            }
            if (viewUpdateOnlyValues(*m_updator))
                m_manyValueBoxes = std::move(boxes);
            else if (viewUpdateOnlyPositionLooks(*m_updator, m_subChartMask))
                m_manySizedBoxes = std::move(boxes);
            return;
        }
        // After a step of values only, each changed position's own box may keep the layout.
        bool onlyValues = viewUpdateOnlyValues(*m_updator);
        for (XChPosition *position : fields) {
            CZTBox *box = viewUpdateBoxOf(*m_chart, position);
            if (box)
                box->ForceFieldsLayout();
            onlyValues = onlyValues && box && box->GetXPosition() == position;
            if (onlyValues)
                m_valueEditBoxes.push_back(box);
        }
        if (!onlyValues)
            m_valueEditBoxes.clear();
        if (!onlyValues && m_initKind == ikNone &&
            viewUpdateOnlyPositionLooks(*m_updator, m_subChartMask)) {
            for (XChPosition *position : fields) {
                CZTBox *box = viewUpdateBoxOf(*m_chart, position);
                if (!box || box->GetXPosition() != position) {
                    m_lookBoxes.clear();
                    break;
                }
                m_lookBoxes.push_back(box);
            }
        }
        m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
        return;
    }
    if (!changedPositions(vpbLayout).empty()) {
        m_layoutInfo.m_scopeMask = CLayoutInfo::scIncremental;
        return;
    }
    const std::vector<XChPosition *> repainted = changedPositions(vpbRepaint);
    if (repainted.size() > viewUpdateRepaintBoxes) {
        m_invalidateInfo.m_needInvalidate = 1;
    } else if (!repainted.empty()) {
        m_invalidateInfo.m_needInvalidate = 32;
        for (XChPosition *position : repainted)
            if (CZTBox *box = viewUpdateBoxOf(*m_chart, position))
                m_invalidateInfo.m_rects.push_back(box->GetDrawRect());
    }
}

std::vector<XChPosition *> CViewUpdateInfo::changedPositions(int mask)
{
    std::vector<XChPosition *> out;
    XPtr<XIterator> reported;
    if (!m_updator || !m_updator->GetObjects(mask, viewUpdatePositionClass, &reported) || !reported)
        return out;
    XObj *subChart = m_chart->GetXSubChart();
    reported->xiRestart();
    XIter<XChPosition> walk(reported);
    for (XChPosition *position = nullptr; walk.Next(&position);) {
        // A position of the sub-chart names it; one taken out of it may not any more, but
        // the chart still shows it.
        XPtr<XObj> holder;
        const bool ofSubChart = (position->GetSubChart(&holder) && holder.Get() == subChart) ||
                                m_chart->Finder().Find(position, true) != nullptr;
        if (ofSubChart)
            out.push_back(position);
    }
    return out;
}

XIter<XChPosition> CViewUpdateInfo::listOf(const std::vector<XChPosition *> &positions)
{
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (XChPosition *position : positions) {
        m_heldPositions.emplace_back(position);
        list->append(position);
    }
    list->xiRestart();
    return XIter<XChPosition>(XPtr<XIterator>(list.Get()));
}

} // namespace kvx
