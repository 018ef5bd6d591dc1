// The project's work at the end of its outermost step on the change bits its objects reported:
// the updates that were only marked during the step, then the classification that turns the
// raw bits into the flag words the views and panels read. Per chart it decides what has to be
// regrouped, relinked, recalculated or laid out again, runs those chart services itself and
// passes the outcome down to the sub-charts; the reported boxes pass theirs to the sub-charts
// they are drawn in.
//
// The work grows with the objects reported in the step and with the number of charts, never
// with the size of the project.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Formulas/BranchRecount.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvx {

namespace {

// Bits of the project's class word (class -48) reported during the step.
enum EProjectChange : int {
    pcEverything = ufEverything, ///< anything may have changed: every chart is treated as new
    pcRelayout = 0x10000,
    pcRestructure = 0x20000,
    pcRelayout2 = 0x40000,
    pcRecalc = 0x80000,
    pcSubCharts = 0x100000,
    pcLinks = 0x200000,
};

// Bits of the field definitions' class word (class -18).
enum EFieldDefChange : int {
    fcLayoutBits = 0x4000 | 0x10000 | 0x8, ///< each one lays every chart out again
    fcDesignationBits = 0x30013,           ///< the designated definitions may have to change
    fcTypeMark = 0x80000,                  ///< the mark of field type 13 may be missing
    fcFormula = 0x2000,                    ///< a formula changed: the field order may not hold
    fcMoved = 0x10,                        ///< a definition moved in the field order
};

// Bits of a chart's word.
enum EChartBit : int {
    cbCreated = ufCreated,
    cbDeleted = ufDeleted,
    cbGroupKind8 = 0x8,
    cbRuleSet = 0x100,
    cbRestructured = 0x200,
    cbSubChartLists = 0x400 | 0x800,
    cbRelayout = 0x2000,
    cbRegrouped = 0x8000,
    cbRegroupInput = 0x10000 | 0x20000,
    cbRecalculated = 0x40000,
    cbInputs = 0x1F0000, ///< the raw inputs, dropped once read
    cbRecalc = 0x200000,
    cbPassRestructured = 0x400000, ///< passes 0x200 to the view's sub-charts
    cbPassRecolour = 0x800000,     ///< passes 0x80
    cbPassSubCharts = 0x1000000,   ///< passes 0x800
    cbPassed = cbPassRestructured | cbPassRecolour | cbPassSubCharts,
    cbResetRules = 0x2000000,
    cbLinkBoxes = 0x4000000,
    /// What a new chart, or any chart after a step that may have changed everything, needs.
    cbEverything = cbLinkBoxes | cbResetRules | cbRecalc | cbRecalculated | cbRegrouped | 0x4000 |
                   cbRelayout | 0x800 | cbGroupKind8,
};

// Bits of a grouping expression's word.
enum EGroupBit : int {
    gbKind8 = 0x8,
    gbFirstFlag = 0x2000,
    gbMarks = 0x4000,
    gbRebuild = 0x8000,
};

// Bits of a hierarchy's word.
enum EHierarchyBit : int {
    hbSubCharts = 0x10000,
    hbRegroup = 0x20000,
};

// Bits of a box's word.
enum EBoxBit : int {
    bbDeleted = ufDeleted,
    bbNormalizeRows = 0x200000,
    bbSortGroups = 0x400000,
    bbRecreated = 0x100000,
    bbInputs = 0x1F0000,
};

// What a sub-chart hears of the boxes drawn in it: box bit, sub-chart bit. A box given a new
// format of its own (0x800000, kept in the box's word) tells its sub-chart of changed fields:
// the view lays those boxes out again; a box laid out again for its row, level or branch style
// (0x40000, an input dropped from the box's word) asks for the whole sub-chart (0x400).
constexpr std::pair<int, int> boxToSubChart[] = {
    {0x8000, 0x4000}, {0x80000, 0x4000}, {0x10, 0x4000},   {0x10000, 0x200}, {0x20000, 0x800},
    {0x40000, 0x400}, {0x4000, 0x1000},  {0x2000, 0x2000}, {0x1000, 0x4},    {0x800, 0x4},
    {0x800000, 0x2000},
};

constexpr int untouchedSubChart = 0x8000;
constexpr int fieldTypeWithMark = 13;
constexpr int fieldTypeMark = 0x40;
constexpr int optionWordField = 370;
constexpr int formulaFieldKind = 3;
constexpr std::int32_t valueMapCode = 0x6D6170;
static_assert(CFormula6::mapFunction == valueMapCode);

CDataUnknown *persistentOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

XObj *classifyObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

// Holds the project's depth one above what it was for the life of the scope.
class DepthHold
{
public:
    explicit DepthHold(CUndoHistory &history)
        : m_history(history)
    {
        m_history.HoldDepth();
    }
    ~DepthHold() { m_history.DropDepth(); }
    DepthHold(const DepthHold &) = delete;
    DepthHold &operator=(const DepthHold &) = delete;

private:
    CUndoHistory &m_history;
};

void collectChart(XChart *chart, void *data)
{
    static_cast<std::vector<XPtr<XChart>> *>(data)->emplace_back(chart);
}

void resetRuleCache(XChBox *box, void *)
{
    if (box)
        box->ResetRuleCache();
}

} // namespace

// The classification of one ended step. Made by the project for each classification.
class CChangeClassifier
{
public:
    explicit CChangeClassifier(CProject &project)
        : m_project(project)
        , m_update(project.Steps().Update())
        , m_projectBits(m_update.GetClassFlags(ciProject))
        , m_fieldDefBits(m_update.GetClassFlags(ciFieldDef))
    {}

    /// Only the recalculations the reported changes ask for, reports left as they are.
    void RecalcOnly()
    {
        std::vector<XPtr<XChart>> charts;
        m_project.Walks().ForEachChart(&collectChart, &charts);
        for (auto &chart : charts) {
            const bool needed = needsRecalc(chart.Get());
            if (!needed || recalcSuspended()) {
                forgetRecountBasis(chart.Get(), needed);
                continue;
            }
            CProjectModeGuard internal(m_project.Steps().Mode(), EProjectMode::InternalUpdate);
            CDataUnknown *chartObject = persistentOf(chart.Get());
            const bool treeChangeOnly =
                chartObject && !(m_update.GetObjectFlags(chart.Get()) & (cbCreated | cbRecalc));
            if (!(treeChangeOnly && recountTouchedBoxes(chart.Get(), chartObject)))
                chart->RecalcAggregates();
        }
    }

    void Run()
    {
        if (designationMayChange())
            m_project.Fields().ChooseDesignatedFields();
        int summary = forgetDeletedCharts();
        std::vector<XPtr<XChart>> charts;
        m_project.Walks().ForEachChart(&collectChart, &charts);
        for (auto &chart : charts)
            summary |= classifyChart(chart.Get());
        m_update.SetClassFlags(ciChart, summary);
        passBoxChanges();
        markUntouchedSubCharts(charts);
    }

private:
    // The choice of designated field definitions is made again when everything may have
    // changed or definitions reported changes that concern it. It can only come out otherwise
    // when a reported definition now stands for persons or records, or is designated now: a
    // definition that takes no part in the choice cannot change it. Bits without a reporting
    // definition are taken as concerning any of them.
    bool designationMayChange()
    {
        if (m_projectBits & pcEverything)
            return true;
        if (!(m_fieldDefBits & fcDesignationBits))
            return false;
        bool reported = false;
        for (CDataUnknown *object : m_update.ReportedObjects(ciFieldDef)) {
            if (!(m_update.GetObjectFlags(classifyObjOf(object)) & fcDesignationBits))
                continue;
            reported = true;
            const XChFieldDef *fieldDef = object->AsFieldDef();
            const int kind = fieldDef ? fieldDef->GetKind() : 0;
            if (kind == 1 || kind == 2 || m_project.Fields().DesignatedField(1) == object ||
                m_project.Fields().DesignatedField(2) == object)
                return true;
        }
        return !reported;
    }

    // Charts deleted in the step: one also made in it is forgotten entirely.
    int forgetDeletedCharts()
    {
        int summary = 0;
        XPtr<XIterator> deleted;
        m_update.GetObjects(ufDeleted, ciChart, &deleted);
        XPtr<XObj> object;
        while (deleted && deleted->Next(object)) {
            CDataUnknown *chart = persistentOf(object.Get());
            if (!chart)
                continue;
            if (m_update.GetObjectFlags(object.Get()) & cbCreated) {
                m_update.SetObjectFlags(chart, 0);
            } else {
                m_update.SetObjectFlags(chart, cbDeleted);
                summary = cbDeleted;
            }
        }
        return summary;
    }

    /// Whether the chart's formula fields are to be calculated again: the bits by which
    /// classifyChart asks for the recalculation.
    bool needsRecalc(XChart *chart)
    {
        CDataUnknown *chartObject = persistentOf(chart);
        if (!chartObject || (m_update.GetObjectFlags(chart) & cbDeleted))
            return false;
        CDataUnknown *holder = chartObject->GetHolder();
        const int hierarchyBits = holder ? m_update.GetObjectFlags(classifyObjOf(holder)) : 0;
        const int chartBits = m_update.GetObjectFlags(chart);
        return (m_projectBits & (pcEverything | pcRestructure | pcRecalc | pcLinks)) ||
               (chartBits & (cbCreated | cbRecalc)) || (hierarchyBits & hbRegroup);
    }

    int classifyChart(XChart *chart)
    {
        CDataUnknown *chartObject = persistentOf(chart);
        if (!chartObject)
            return 0;
        const int chartBits = m_update.GetObjectFlags(chart);
        CDataUnknown *holder = chartObject->GetHolder();
        const int hierarchyBits = holder ? m_update.GetObjectFlags(classifyObjOf(holder)) : 0;
        int w = chartBits & ~cbDeleted;
        bool restructured = false;
        bool regrouped = false;

        if ((m_projectBits & pcEverything) || (chartBits & cbCreated)) {
            w |= cbEverything;
        } else if (m_projectBits & pcRelayout) {
            w |= cbRelayout;
        } else if (m_projectBits & pcRestructure) {
            w |= 0x201000;
            restructured = true;
        } else if (m_projectBits & pcRelayout2) {
            w |= cbRelayout;
        }
        if (m_projectBits & pcRecalc)
            w |= cbRecalc;
        if (m_projectBits & pcSubCharts)
            w |= cbPassRestructured | cbPassRecolour;
        if (m_projectBits & pcLinks)
            w |= cbLinkBoxes;
        if (m_fieldDefBits & fcLayoutBits)
            w |= cbRelayout;
        if (hierarchyBits & hbRegroup)
            w |= cbResetRules | cbRecalc;

        if (!(w & cbRecalculated)) {
            XPtr<XObj> expression;
            if (chart->GetOwnGroupExpr(&expression) && expression) {
                const int groupBits = m_update.GetObjectFlags(expression.Get());
                if ((groupBits & gbRebuild) || (hierarchyBits & hbRegroup) || (w & cbRegroupInput))
                    regrouped = chart->RebuildGroupView();
                else if (groupBits & gbMarks)
                    regrouped = chart->RefreshGroupMarks((groupBits & gbFirstFlag) != 0);
                if (groupBits & gbKind8)
                    w |= cbPassRestructured | cbPassRecolour;
            }
        } else {
            m_update.AddObjectFlags(chartObject, cbRegrouped);
            w |= cbPassRestructured | cbPassRecolour | cbRegrouped;
            regrouped = chart->RebuildGroupView();
        }
        if (w & cbGroupKind8)
            w |= cbPassRestructured | cbPassRecolour;

        if (regrouped) {
            // The services report while they run: read the chart's word again.
            const int now = m_update.GetObjectFlags(chart);
            if (now & 0x80000) {
                w |= cbRecalc | 0x800;
                restructured = true;
            } else if (now & 0x100000) {
                w |= chart->HasRules() ? cbRelayout : cbRuleSet;
                w |= cbRecalc;
                restructured = true;
            } else if (now & cbRuleSet) {
                w |= cbRuleSet;
            }
            w |= now & 0x20;
        }
        w &= ~cbInputs;

        // Whether the recalculation is asked for by the hierarchy's tree change alone.
        bool treeChangeOnly =
            (hierarchyBits & hbRegroup) && !(chartBits & (cbCreated | cbRecalc)) && !regrouped;
        if ((w & cbLinkBoxes) &&
            (linkingOn() || m_project.Steps().Mode().Has(EProjectMode::UndoRan))) {
            {
                CProjectModeGuard internal(m_project.Steps().Mode(), EProjectMode::InternalUpdate);
                chart->LinkBoxesByKey();
            }
            w = (w & ~cbLinkBoxes) | cbRecalc;
            treeChangeOnly = false;
        }
        if ((w & cbRecalc) && !recalcSuspended()) {
            {
                CProjectModeGuard internal(m_project.Steps().Mode(), EProjectMode::InternalUpdate);
                if (!(treeChangeOnly && recountTouchedBoxes(chart, chartObject)))
                    chart->RecalcAggregates();
                keepValueMapTexts();
            }
            w = (w & ~cbRecalc) | cbRecalculated;
            m_update.AddObjectFlags(chartObject, cbRegrouped);
            chart->RebuildGroupView();
        }
        if (!(w & cbRecalculated))
            forgetRecountBasis(chart, (w & cbRecalc) != 0);
        if (w & cbResetRules) {
            // The engine's own chart resets every box's cache by one count; the boxes empty
            // theirs when they are next asked, so the step costs nothing per box.
            if (typeid(*chart) == typeid(CChart))
                static_cast<CChart *>(chart)->ResetRuleCaches();
            else
                chart->ForEachBox(&resetRuleCache, nullptr, true, false);
            w &= ~cbResetRules;
        }
        if (restructured)
            w |= cbRestructured;
        if (w & cbSubChartLists)
            chart->RebuildSubChartLists();
        passToSubCharts(chart, hierarchyBits, w);
        w &= ~cbPassed;
        m_update.SetObjectFlags(chartObject, w);
        return w;
    }

    void passToSubCharts(XChart *chart, int hierarchyBits, int w)
    {
        int bits = 0;
        if (hierarchyBits & hbSubCharts)
            bits |= 0x100;
        if (w & cbPassRestructured)
            bits |= 0x200;
        if (w & cbPassRecolour)
            bits |= 0x80;
        if (w & cbPassSubCharts)
            bits |= 0x800;
        if (!bits)
            return;
        XPtr<XIterator> subCharts;
        chart->GetSubCharts2(&subCharts);
        XPtr<XObj> subChart;
        while (subCharts && subCharts->Next(subChart)) {
            if (CDataUnknown *object = persistentOf(subChart.Get()))
                m_update.AddObjectFlags(object, bits);
        }
    }

    // A step that changed only the chart's tree recounts the boxes it touched: the chains from
    // the reported boxes of the chart and their children up to the top, when the counts the
    // chart holds are those of a full recalculation of the same formula fields (see
    // Formulas/BranchRecount.h). A box made or deleted, any report of a field definition or of
    // the project's recalculation, or a grouping asks for the full one.
    bool recountTouchedBoxes(XChart *chart, CDataUnknown *chartObject)
    {
        if (typeid(*chart) != typeid(CChart) || m_fieldDefBits ||
            (m_projectBits & (pcEverything | pcRestructure | pcRecalc | pcLinks)))
            return false;
        XPtr<XObj> expression;
        if (chart->GetOwnGroupExpr(&expression) && expression)
            return false;
        for (const int kind : {ufCreated, ufDeleted}) {
            XPtr<XIterator> boxes;
            if (m_update.GetObjects(kind, ciPosition, &boxes) && boxes && boxes->Count() > 0)
                return false;
        }
        std::vector<CPosition *> reported;
        for (CDataUnknown *object : m_update.ReportedObjects(ciPosition)) {
            CPosition *box = object->IsDeleted() ? nullptr : object->AsBox();
            if (box && box->ChartObject() == chartObject)
                reported.push_back(box);
        }
        auto &own = static_cast<CChart &>(*chart);
        return kvxutils::RecountTouchedBranches(own, kvxutils::TouchedBranches(reported));
    }

    // A step that reported boxes of the chart without its formula fields calculated again (or
    // whose recalculation waits) may have left counts that a full recalculation would change:
    // the next recount is a full one.
    void forgetRecountBasis(XChart *chart, bool recalcWaits)
    {
        if (typeid(*chart) != typeid(CChart))
            return;
        auto &own = static_cast<CChart &>(*chart);
        if (own.FormulaRecountBasis().empty())
            return;
        if (recalcWaits) {
            own.FormulaRecountBasis().clear();
            return;
        }
        CDataUnknown *chartObject = persistentOf(chart);
        for (CDataUnknown *object : m_update.ReportedObjects(ciPosition)) {
            const CPosition *box = object->IsDeleted() ? nullptr : object->AsBox();
            if (!box || box->ChartObject() == chartObject) {
                own.FormulaRecountBasis().clear();
                return;
            }
        }
    }

    // The field definitions made in the step whose formula is a value map and which keep the
    // link option tell the project's users to keep their texts.
    void keepValueMapTexts()
    {
        XPtr<XIterator> created;
        m_update.GetObjects(ufCreated, ciFieldDef, &created);
        XPtr<XObj> object;
        while (created && created->Next(object)) {
            CDataUnknown *fieldDef = persistentOf(object.Get());
            const XChFieldDef *definition = fieldDef ? fieldDef->AsFieldDef() : nullptr;
            if (!definition || definition->GetKind() != formulaFieldKind)
                continue;
            XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
            if (!fieldDef->GetProp(&style, false) || !(style.m_members & CFieldDefStyle::mLink) ||
                !(style.m_flags & CFieldDefStyle::flagOf(CFieldDefStyle::mLink)))
                continue;
            XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
            if (!fieldDef->GetProp(&formula, false) ||
                !(formula.m_members & CFormula6::mFunction) ||
                (formula.m_function & 0xFFFFFF) != valueMapCode)
                continue;
            m_project.Fields().OnFieldFlagChanged(classifyObjOf(fieldDef));
        }
    }

    // Every reported box tells the sub-chart it is drawn in what changed.
    void passBoxChanges()
    {
        std::vector<XPtr<CDataUnknown>> boxes;
        for (CDataUnknown *box : m_update.ReportedObjects(ciPosition))
            boxes.emplace_back(box);
        // The boxes come in address order, those of the charts' sub-charts mixed: what they
        // pass on is gathered for a few sub-charts at a time and reported once for each
        // (nothing here reads a sub-chart's word).
        PassedBits passed;
        for (auto &box : boxes) {
            int word = m_update.GetObjectFlags(classifyObjOf(box.Get()));
            if (word & bbRecreated) {
                m_update.AddClassFlags(ciPosition, untouchedSubChart);
                word = (word & ~bbDeleted) | 0x8000;
            }
            if (!(word & bbDeleted))
                passToDrawnSubChart(box.Get(), word, passed);
            m_update.SetObjectFlags(box.Get(), word & ~bbInputs);
        }
        for (const PassedBits::Pending &pending : passed.pending) {
            if (pending.subChart)
                m_update.AddObjectFlags(pending.subChart, pending.bits);
        }
    }

    /// The bits boxes passed on to a few sub-charts and not reported yet; the oldest is
    /// reported when another needs its place.
    struct PassedBits
    {
        struct Pending
        {
            CDataUnknown *subChart = nullptr;
            int bits = 0;
        };
        Pending pending[8];
        std::size_t next = 0;
    };

    void passToDrawnSubChart(CDataUnknown *box, int word, PassedBits &passed)
    {
        CDataUnknown *holder = box->GetHolder();
        if (holder && holder->GetClassId() == ciSubChart && holder->GetId() == -1)
            return; // a spare sub-chart shows nothing
        int bits = 0;
        for (auto [boxBit, subChartBit] : boxToSubChart) {
            if (word & boxBit)
                bits |= subChartBit;
        }
        if (!bits)
            return;
        CDataUnknown *object = drawnSubChartOf(box);
        if (!object)
            return;
        for (PassedBits::Pending &pending : passed.pending) {
            if (pending.subChart == object) {
                pending.bits |= bits;
                return;
            }
        }
        PassedBits::Pending &slot = passed.pending[passed.next];
        passed.next = (passed.next + 1) % std::size(passed.pending);
        if (slot.subChart)
            m_update.AddObjectFlags(slot.subChart, slot.bits);
        slot = PassedBits::Pending{object, bits};
    }

    /// The sub-chart a box is drawn in. For the engine's own boxes the sub-chart found is kept
    /// for every box climbed, so that the changed boxes of a deep branch are not each climbed
    /// to the top: a step that changed a chain of boxes is classified in linear time.
    CDataUnknown *drawnSubChartOf(CDataUnknown *box)
    {
        if (typeid(*box) != typeid(CPosition)) {
            XPtr<XChPosition> position(classifyObjOf(box));
            XPtr<XObj> subChart;
            if (!position || !position->GetSubChart(&subChart))
                return nullptr;
            return persistentOf(subChart.Get());
        }
        std::vector<CDataUnknown *> climbed;
        CDataUnknown *up = box->GetHolder();
        while (up && up->GetClassId() == ciPosition) {
            if (auto known = m_drawnIn.find(up); known != m_drawnIn.end()) {
                up = known->second;
                break;
            }
            climbed.push_back(up);
            up = up->GetHolder();
        }
        for (CDataUnknown *each : climbed)
            m_drawnIn[each] = up;
        return up;
    }

    // The sub-charts of the charts the step left alone are marked as untouched.
    void markUntouchedSubCharts(const std::vector<XPtr<XChart>> &charts)
    {
        for (auto &chart : charts) {
            if (m_update.GetObjectFlags(chart.Get()) != 0)
                continue;
            XPtr<XIterator> subCharts;
            chart->GetSubCharts2(&subCharts);
            XPtr<XObj> subChart;
            while (subCharts && subCharts->Next(subChart)) {
                CDataUnknown *object = persistentOf(subChart.Get());
                if (object && m_update.GetObjectFlags(subChart.Get()) == 0)
                    m_update.SetObjectFlags(object, untouchedSubChart);
            }
        }
    }

    // A yes/no member of the project style, read once.
    bool projectOption(std::int32_t member, int &cache)
    {
        if (cache < 0) {
            XPropAuto<CProjectStyleProp> style(member);
            const std::uint8_t *value = style.ByteOf(member);
            cache = m_project.GetProp(&style, false) && (style.m_members & member) && value &&
                    *value != 0;
        }
        return cache != 0;
    }
    /// Boxes are linked by their keys after box changes.
    bool linkingOn() { return projectOption(CProjectStyle::mSetting10, m_linking); }
    /// Set while aggregates are not to be recalculated when a step ends (the conversion of
    /// formula fields sets it around its work).
    bool recalcSuspended() { return projectOption(CProjectStyle::mAutoRecalc, m_suspended); }

    CProject &m_project;
    CUpdateInfo &m_update;
    const int m_projectBits;
    const int m_fieldDefBits;
    int m_linking = -1;
    /// The sub-chart each box climbed by drawnSubChartOf is drawn in.
    std::unordered_map<CDataUnknown *, CDataUnknown *> m_drawnIn;
    int m_suspended = -1;
};

void CProject::runDeferredUpdates()
{
    CUpdateInfo &info = m_impl->steps.Update();
    // Marked box updates, each once per box, never on a box deleted in the step.
    auto runOnBoxes = [&info](int bit, void (XChBox::*update)()) {
        if (!(info.GetClassFlags(ciPosition) & bit))
            return;
        std::vector<XPtr<CDataUnknown>> boxes;
        for (CDataUnknown *box : info.ReportedObjects(ciPosition))
            boxes.emplace_back(box);
        for (auto &box : boxes) {
            const int word = info.GetObjectFlags(classifyObjOf(box.Get()));
            if (!(word & bit))
                continue;
            info.SetObjectFlags(box.Get(), word & ~bit);
            if (word & bbDeleted)
                continue;
            if (XPtr<XChBox> target(classifyObjOf(box.Get())); target)
                (target.Get()->*update)();
        }
        info.ClearClassFlags(ciPosition, bit);
    };
    runOnBoxes(bbNormalizeRows, &XChBox::NormalizeEmployeeRows);
    runOnBoxes(bbSortGroups, &XChBox::SortGroups);

    // Exactly one field definition of field type 13 carries the mark; the first gets it when
    // none has it.
    if (info.GetClassFlags(ciFieldDef) & fcTypeMark) {
        const std::vector<XPtr<CDataUnknown>> order = m_impl->collections.FieldOrder();
        CDataUnknown *first = nullptr;
        int firstWord = 0;
        bool marked = false;
        for (auto &entry : order) {
            const XChFieldDef *fieldDef = entry->AsFieldDef();
            if (!fieldDef || ((fieldDef->TypeWord() >> 8) & 0xFF) != fieldTypeWithMark)
                continue;
            const int word = fieldDef->GetOptionWord();
            if (word < 0)
                continue; // keeps no option word
            if (word & fieldTypeMark) {
                marked = true;
                break;
            }
            if (!first) {
                first = entry.Get();
                firstWord = word;
            }
        }
        if (!marked && first) {
            const std::uint16_t word = static_cast<std::uint16_t>(firstWord | fieldTypeMark);
            first->SetFieldValue(optionWordField, &word, 0);
        }
        info.ClearClassFlags(ciFieldDef, fcTypeMark);
    }

    // Formula fields come after the fields they read: sorted once per step, however many
    // formulas the step changed or definitions it moved (a file lists the definitions in
    // this order, and a formula read before a field it reads would lose it). An undo or redo
    // brings the order back by its own records.
    if ((info.GetClassFlags(ciFieldDef) & (fcFormula | fcMoved)) && !m_impl->steps.IsInUndoRedo())
        m_impl->fields.SortFieldDefsByDependency();
}

void CProject::classifyChanges()
{
    // The chart services may open steps of their own: holding the depth makes them nest, and
    // with no current doing they record nothing.
    CProjectModeGuard classifying(m_impl->steps.Mode(), EProjectMode::Classifying);
    DepthHold hold(m_impl->steps.History());
    CChangeClassifier(*this).Run();
}

void CProject::recalcAfterReplay()
{
    CProjectModeGuard classifying(m_impl->steps.Mode(), EProjectMode::Classifying);
    DepthHold hold(m_impl->steps.History());
    CChangeClassifier(*this).RecalcOnly();
}

} // namespace kvx
