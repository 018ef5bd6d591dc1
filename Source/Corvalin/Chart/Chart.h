#pragma once

// CChart: one organisation chart of a project. It owns the chart's sub-charts, drawings,
// auxiliary lines, box designs, rule set, rule item and sub-chart design, refers to the
// project's profile, report, directory, summary and grouping expression, and keeps the
// chart-wide settings and the split value. Its holder is a hierarchy.
//
// Every change of a stored member passes ExchAttr, which records it for undo; the chart's own
// changes to itself go through SetFieldValue so that they are recorded alike. The stored
// fields are described once, in the record table of ChartRecordTable.cpp.

#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CExpression;

namespace kvx {

template <class T> class TClassCreator;

class IChartOrder;
class CChartFilter;
class CChartTreeDottedLines;
class CDataFactory;
class CDrawing;
class CProjectServices;
class CPosition;
class XChClamping;
class CShadowStyle;
class CTextStyle;

class CChart final : public CDataTNamed, public XChart
{
public:
    friend class TClassCreator<CChart>;

    /// The chart flags.
    enum EChartFlag : std::uint32_t {
        cfMultiSubChart = 0x2,
        cfCompleted = 0x8000, ///< cleared while a copy fills the chart
    };
    /// The kinds of the split value.
    enum ESplitKind : std::int32_t {
        skNone = -1,
        skNumber = 0,
        skObject = 1,
        skText = 2,
        skFormula = 3,
    };
    /// The chart's records (ChartRecordTable.cpp).
    enum ETag : int {
        tagGroupExpr = 26,
        tagProfile = 58,
        tagReport = 74,
        tagIndex = 90,
        tagFlags = 100,
        tagStyleValue1 = 116,
        tagStyleValue2 = 132,
        tagStyleValue3 = 212,
        tagColors = 214, ///< both colours as one value, the first in the low half
        tagSplitKind = 228,
        tagSplitFormula = 241,
        tagSplitText = 243,
        tagSplitNumber = 244,
        tagSplitObject = 250,
        tagSplitField = 266,
        tagSplitOption = 276,
        tagStyleByte1 = 288,
        tagStyleFlags1 = 304,
        tagTextFont = 330,
        tagTextFormat = 346,
        tagStyleByte2 = 352,
        tagTitleFont = 378,
        tagTitleFormat = 394,
        tagStyleField1 = 410,
        tagStyleField2 = 426,
        tagShadow = 442,
        tagStyleShort1 = 450,
        tagStyleShort2 = 466,
        tagStyleFlag2 = 480,
        tagStyleFlags3 = 496,
        tagStyleReal = 520,
        tagStyleShort3 = 530,
        tagSummary = 554,
        tagStyleFlag4 = 560,
        tagExtraData = 577,
        // Records of undo and of the chart's own operations, never written.
        tagPlaceBefore = -20, ///< (drawing, neighbour), count the drawing's class
        tagPlaceAfter = -36,
        tagRuleLink = -52,       ///< passed on to the box designs and sub-charts
        tagReplayReference = -68, ///< (object, class id): a reference of undo
    };
    /// The changes the chart reports.
    enum EChange : int {
        changeFlag2 = 0x80,
        changeFlags = 0x800,
        changeStyle = 0x2000,
        changeLinks = 0x8000,
        changeGroup = 0x40000,
        changeDrawingOrder = 0x400000,
    };
    /// The number a split value of kind skNumber starts with.
    static constexpr std::int32_t defaultSplitNumber = 2;
    /// The colour that stands for "automatic".
    static constexpr std::uint32_t automaticColor = 0xFF000000u;
    /// The name a chart made while recording is off gets.
    static constexpr const char16_t *firstChartName = u"Chart1";

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataTNamed::AddRef(); }
    unsigned long Release() override { return CDataTNamed::Release(); }

    // XDataUnknown
    int GetClassId() override;
    CChart *AsChart() override { return this; }
    /// The engine's chart that `object` stands for, asked of the object's class; null for null
    /// and for any other class.
    static CChart *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsChart() : nullptr;
    }
    std::int64_t GetKey64() override;
    void SetKeyNumber(int number) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void RemapRefs(XRecache &mapper) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    void ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes) override;
    using CDataTNamed::GetProp;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

    // XChart
    int GetHierarchy(XPtr<XChHierarchy> *out) override;
    int AddSubChart(XPtr<XChSubChart> *out) override;
    bool GetOwnGroupExpr(XPtr<XObj> *out) override;
    void GetSubCharts2(XPtr<XIterator> *out) override;
    bool GetBoxDesign(int level, XPtr<XChBoxDesign> *out) override;
    std::uint32_t GetChartFlags() override { return m_flags; }
    void SetChartFlags(std::uint32_t flags) override { m_flags = flags; }
    bool GetChartSubChart(XPtr<XChSubChart> *out) override;
    XChPosition *NextInDottedRing(XChPosition *box) override;
    void RebuildSubChartLists() override;
    /// Walks from the main root: a box the filters leave out is not handed on, but the boxes
    /// below it are; the branches continued on sub-charts of their own are walked below their
    /// boxes, whatever the chart shows.
    void ForEachBox(BoxFn fn, void *data, bool subordinatesOnly, bool skipExcluded) override;
    /// The same walk for engine callers, handing on each box as the engine's class.
    using OwnBoxFn = void (*)(CPosition &box, void *data);
    void ForEachOwnBox(OwnBoxFn fn, void *data, bool subordinatesOnly, bool skipExcluded);
    /// While set, ForEachBox hands on a collapsed box but none of the boxes below it, as the
    /// chart shows them. Kept in memory only, never stored; CChartWalkGuard sets and restores
    /// it around a walk.
    bool CollapsedAreLeaves() const { return m_collapsedAreLeaves; }
    void SetCollapsedAreLeaves(bool on) { m_collapsedAreLeaves = on; }
    /// Resets the rule caches of every box of the chart at once, without visiting the boxes:
    /// a box compares the count it filled its cache under with RuleEpoch() before it reads
    /// the cache, and empties it first when they differ.
    void ResetRuleCaches() { ++m_ruleEpoch; }
    std::uint32_t RuleEpoch() const { return m_ruleEpoch; }
    /// The chart's rule set as its model interface, without a reference of its own; null
    /// without one. Kept beside the child itself, so a box asks it on every property question
    /// without a search or a run-time cast.
    XChClamping *RuleSet() const { return m_rulesView; }
    /// Takes every box out of its dotted-line ring and joins the boxes whose values of the
    /// project's key field are equal (nothing without that setting).
    void LinkBoxesByKey() override;
    // RebuildGroupView, ResetGroupView and RecalcAggregates live in Formulas/ChartFormulas.cpp,
    // beside the formulas they hand over to.
    bool RebuildGroupView() override;
    bool RefreshGroupMarks(bool firstFlag) override;
    /// Starts a grouped view from the main root: one that leaves the excluded boxes out (state
    /// 2) when the grouping expression's display mode asks for it, else one that shows them.
    void BeginGroupView();
    /// Ends the grouped view (state 0) and hands out the boxes the grouping groups under the
    /// main root; `out` may be null.
    void ResetGroupView(std::vector<CPosition *> *out);
    /// Recomputes the formula fields that count or total boxes over ranges.
    void RecalcAggregates() override;
    /// What the last recalculation of the formula fields found of them, for a later recount
    /// of only the boxes a tree change touched (Formulas/BranchRecount.h); empty when such a
    /// recount would not give what a full one gives. Not stored.
    std::vector<std::int32_t> &FormulaRecountBasis() { return m_formulaRecountBasis; }
    /// The root box of the main tree; null without one.
    XObj *MainRoot() { return mainRoot(); }
    /// The same root as the engine's box; null without one or when it is no box of this
    /// engine.
    CPosition *MainRootBox();

    // The chart's own operations
    /// The chart's id.
    int GetChartId() { return GetId(); }
    /// The hierarchy's holder; answers its id, -1 (and null) when there is none.
    int GetScenario(XPtr<XChScenario> *out);
    /// The sub-charts of the main tree: all of them in multi-sub-chart mode, else the first.
    void GetSubCharts(XPtr<XIterator> *out);
    /// The main-tree sub-chart with that id; only the chart's own one unless in multi mode.
    bool FindSubChart(int id, XPtr<XChSubChart> *out);
    /// The sub-chart that holds the root of the main tree (of the view's tree for the second
    /// form); false and null without a root.
    bool GetRootSubChart(XPtr<XChSubChart> *out);
    bool GetRootSubChart2(XPtr<XChSubChart> *out);
    /// The chart's shadow (kind 56), title text (kind 28) and text (kind 4) styles, the
    /// caller's requested members filled; false (and no members) when the chart answers none.
    bool GetShadowStyle(CShadowStyle &style);
    bool GetTitleTextStyle(CTextStyle &style);
    bool GetTextStyle(CTextStyle &style);
    bool FindSubChart2(int id, XPtr<XChSubChart> *out);
    /// Deletes the last main-tree sub-chart while there are two or more.
    void RemoveExtraSubCharts();
    /// The rule set; answers its id or -1.
    int GetClamping(XPtr<XObj> *out);
    /// The grouping expression, or the project's first one (answering 0) when the chart has none.
    int GetGroupExpr(XPtr<XObj> *out);
    int GetProfile(XPtr<XObj> *out) { return giveRef(m_profile.Get(), out); }
    int GetReport(XPtr<XObj> *out) { return giveRef(m_report.Get(), out); }
    int GetIndex(XPtr<XObj> *out) { return giveRef(m_index.Get(), out); }
    int GetSummary(XPtr<XObj> *out) { return giveRef(m_summary.Get(), out); }
    bool GetFreeDrawings(XPtr<XIterator> *out);
    /// Moves a drawing of the chart to the end of its bound list (`bound`) or its page list;
    /// a drawing already there, or not the chart's, stays.
    void MoveDrawingBetweenLists(CDataUnknown *drawing, bool bound);
    bool GetBoundDrawings(XPtr<XIterator> *out);
    /// What AddDrawing makes: where the drawing goes, the object it is bound to (none: the
    /// page) and the kind of part (legend, table) it is to hold.
    struct NewDrawing
    {
        XPtr<CDrawing> *out = nullptr;
        XObj *binding = nullptr;
        std::int16_t type = 0;
    };
    /// Makes a drawing of the chart with a new id, bound to the binding when one is given
    /// (never in document mode 2), holding a part of the type; one undoable step. Answers its
    /// id and hands it out, or -1 (and null) when none can be made. Defined with the drawings,
    /// whose kinds of binding it chooses (Drawings/ChartDrawings.cpp).
    int AddDrawing(const NewDrawing &request);
    bool GetAuxLines(XPtr<XIterator> *out);
    /// Makes a new auxiliary line in one undoable step: a new line format of the hierarchy and
    /// a line of that id in each of its charts; this chart's line into `out` (may be null).
    /// False when the hierarchy made none.
    bool NewAuxLine(XPtr<XObj> *out);
    /// Makes a new rule item (id 0) in one undoable step; it becomes the chart's rule item (an
    /// earlier one stays among the objects). The item goes into `target` and its box design
    /// into `design` (either may be null); false when nothing was made.
    bool CreateRuleItem(XPtr<XObj> *target, XPtr<XChBoxDesign> *design);
    /// The deepest level the sub-chart holding the view's root shows, walked in single
    /// sub-chart mode; 0 without a root.
    int GetViewRootValue();
    bool IsPlainView() override;
    std::int32_t SwapGroupViewState(std::int32_t state) override
    {
        const std::int32_t previous = m_groupViewState;
        m_groupViewState = state;
        return previous;
    }
    /// Answers whether the chart was made with a new project, and forgets it.
    bool TakeNewlyCreated();
    /// Marks a chart that a new project is made with.
    void SetNewlyCreated() { m_newlyCreated = 1; }
    /// Sets or clears multi-sub-chart mode; answers the previous mode.
    bool SetMultiSubChart(bool on);
    /// A profile changed whether it may be a chart's profile (`withdrawn`: it may not).
    void UpdateProfileChoice(CDataUnknown *profile, bool withdrawn);

    // The dotted-line rings (ChartTreeServices.cpp).
    /// Takes every box out of its ring, recorded unless recording is off or undo runs.
    void ClearDottedLines();
    /// Links the rings read from a file once the chart's boxes are there.
    void LinkPendingDottedLines();
    /// The ring table.
    CChartTreeDottedLines &DottedLines();
    /// Gives `box` and its clone partner the grouping bits `bits` (of 0x70) and reports what
    /// the change means for the grouped view.
    void SetBoxGrouping(XChPosition *box, std::uint32_t bits);

    // The chart's filter (ChartFilterOps.cpp).
    /// Gives the chart a filter of `condition` and `flags` (CChartFilter::EFlag); a null
    /// condition takes the filter away. The filter states follow at the next refresh.
    void SetFilter(CExpression *condition, std::uint32_t flags);
    /// The filter; null when the chart has none.
    CChartFilter *Filter() const { return m_filter.Get(); }
    /// Gives every box its filter state: through the installed pass while it finds a match;
    /// otherwise every box of kinds 2 to 4 is not matching (0x20) with a filter and shown (0)
    /// without one, every other box shown. Answers whether the pass found a match.
    bool RefreshFilter();
    /// A filter pass begins: the main root, from which the pass walks, into `top`.
    void BeginFilterPass(XPtr<XChPosition> *top);
    /// The pass from `top` has ended.
    void EndFilterPass(XChPosition *top);
    /// Gives `box` (and its clone partner) the filter state `state` (0, 0x10, 0x20 or 0x60).
    void SetFilterState(XChPosition *box, std::uint32_t state) { SetBoxGrouping(box, state); }

    // Read access for the chart's services and tests.
    std::int32_t SplitKind() const { return m_splitKind; }
    const XVariant &SplitValue() const { return m_splitValue; }
    CExpression *SplitFormula() const { return m_splitFormula.Get(); }
    CDataUnknown *SplitField() const { return m_splitField.Get(); }
    CDataUnknown *StyleField(int which) const
    {
        return which == 0 ? m_styleField1.Get() : m_styleField2.Get();
    }
    CDataUnknown *TextFont() const { return m_textFont.Get(); }
    CDataUnknown *TextFormat() const { return m_textFormat.Get(); }
    CDataUnknown *TitleFont() const { return m_titleFont.Get(); }
    CDataUnknown *TitleFormat() const { return m_titleFormat.Get(); }
    CDataUnknown *Shadow() const { return m_shadow.Get(); }
    std::int32_t GroupViewState() const { return m_groupViewState; }
    std::int32_t ChartNumber() const { return m_chartNumber; }
    std::size_t MainSubChartCount() const { return m_mainSubCharts.size(); }
    std::size_t ViewSubChartCount() const { return m_viewSubCharts.size(); }
    const std::vector<CDataUnknown *> &FreeDrawings() const { return m_freeDrawings; }
    const std::vector<CDataUnknown *> &BoundDrawings() const { return m_boundDrawings; }

protected:
    CChart(CDataUnknown *holder, int id);
    ~CChart() override;

private:
    friend class CChartMultiModeScope;
    friend struct CChartFields;

    // Chart.cpp
    CDataFactory *factory() const;
    CProjectServices *project() const;
    bool isReplaying() const;
    static int giveRef(CDataUnknown *object, XPtr<XObj> *out);
    /// The first live object of that class in the project's list, other than `except`, that
    /// `usable` (when given) accepts.
    CDataUnknown *firstOfProject(int classId, CDataUnknown *except,
                                 bool (*usable)(XObj *) = nullptr) const;
    CDataUnknown *firstUsableProfile(CDataUnknown *except) const;
    void makeOwnDefaults();
    void makeOwnChildren();
    void emptyBeforeDetach();
    /// The chart order of the scenario above the chart's hierarchy; null when there is none.
    IChartOrder *scenarioChartOrder() const;
    void deleteOwnChildren();
    bool acceptSubChart(CDataUnknown *subChart);
    void removeSubChart(CDataUnknown *subChart);
    /// The root box of the main sub-chart; found again when the sub-chart made its root only
    /// after the chart took it.
    XObj *mainRoot();
    bool giveSubChart(const std::vector<CDataUnknown *> &list, int id, XPtr<XChSubChart> *out);
    void giveSubCharts(const std::vector<CDataUnknown *> &list, XPtr<XIterator> *out);
    bool giveList(const std::vector<CDataUnknown *> &list, XPtr<XIterator> *out);

    // ChartTreeServices.cpp
    /// Rebuilds the grouped view with `build`, the formulas' builder; without a grouping
    /// expression to build from, the view is the plain tree.
    bool rebuildGroupView(bool (*build)(CChart &));

    // ChartFields.cpp
    void changeColors(const void *data);
    int writeId(int tag, CDataUnknown *object);
    int changeReference(int tag, int classId, const void *data, XPtr<CDataUnknown> &member,
                        int mask);
    int replayReference(CDataUnknown *object, int classId);
    int changeSplitKind(std::int32_t kind);
    int changeSplitNumber(const void *data);
    int changeSplitText(const void *data, int count);
    int changeSplitObject(const void *data);
    int changeSplitFormula(const void *data, int count);
    int changeExtraData(const void *data, int count);
    int placeDrawing(int tag, const void *data, int count);
    void passOnRuleLink(const void *data, int count);
    void reportChange(int mask);
    void recordSplitRemoval();
    void resetSplitValue();
    XPtr<CDataUnknown> resolve(int classId, std::int32_t id);
    int profileIdForOldFiles() const;

    // ChartStyles.cpp
    bool fillFormatStyle(XProperty *property);
    void setFormatStyle(XProperty *property);
    bool fillSplitStyle(XProperty *property);
    void setSplitStyle(XProperty *property);

    // ChartStyleMembers.cpp
    bool fillChartStyle(XProperty *property);
    void setChartStyle(XProperty *property);

    // ChartReactions.cpp
    /// The children a notice is passed on to (bits of ENoticeTarget).
    enum ENoticeTarget : unsigned {
        ntDrawings = 0x1,
        ntBoxDesigns = 0x2,
        ntRules = 0x4,
        ntSubCharts = 0x8, ///< the sub-charts by id and both spare ones
    };
    void passNotice(unsigned targets, const std::function<void(CDataUnknown *)> &notice);
    void dropDeletedReference(int tag, XPtr<CDataUnknown> &member, CDataUnknown *subject);
    void adoptCreatedReference(int tag, XPtr<CDataUnknown> &member, CDataUnknown *subject);

    XPtr<CDataUnknown> m_subChartDesign;
    std::map<int, CDataUnknown *> m_boxDesigns; ///< level -> design, one reference each
    XPtr<CDataUnknown> m_ruleItem;
    XPtr<CDataUnknown> m_rules;
    XChClamping *m_rulesView = nullptr; ///< m_rules as a rule set; set and cleared with it
    /// Rule sets a later one took the place of, the latest last: when the one in their place
    /// leaves (its making undone), the latest comes back.
    std::vector<XPtr<CDataUnknown>> m_replacedRules;
    std::map<int, CDataUnknown *> m_subChartsById; ///< one reference each
    XPtr<CDataUnknown> m_spareSubChart1;
    XPtr<CDataUnknown> m_spareSubChart2;
    std::vector<CDataUnknown *> m_freeDrawings;  ///< one reference each, in drawing order
    std::vector<CDataUnknown *> m_boundDrawings; ///< one reference each, in drawing order
    std::vector<CDataUnknown *> m_auxLines;      ///< one reference each
    XPtr<CDataUnknown> m_groupExpr;
    std::int32_t m_groupViewState = 0;
    XPtr<CDataUnknown> m_profile;
    XPtr<CDataUnknown> m_report;
    XPtr<CDataUnknown> m_index;
    XPtr<CDataUnknown> m_summary;
    std::uint32_t m_flags = cfCompleted | cfMultiSubChart;
    std::uint8_t m_newlyCreated = 0;
    bool m_collapsedAreLeaves = false;               ///< see CollapsedAreLeaves; not stored
    std::vector<std::int32_t> m_formulaRecountBasis; ///< see FormulaRecountBasis
    std::uint32_t m_ruleEpoch = 0;                   ///< see ResetRuleCaches
    std::int32_t m_chartNumber = 0;
    std::vector<CDataUnknown *> m_mainSubCharts; ///< no references: the map holds them
    XObj *m_mainRoot = nullptr;                  ///< not owned; see mainRoot()
    std::vector<CDataUnknown *> m_viewSubCharts; ///< no references
    XObj *m_viewRoot = nullptr;                  ///< not owned
    XPtr<CChartFilter> m_filter;
    std::int32_t m_styleValue1 = 0;
    std::int32_t m_styleValue2 = 5;
    std::int32_t m_styleValue3 = 0;
    std::uint32_t m_color1 = automaticColor;
    std::uint32_t m_color2 = automaticColor;
    std::uint8_t m_styleByte1 = 255;
    std::uint8_t m_styleFlags1 = 0;
    std::uint8_t m_styleByte2 = 0;
    std::int16_t m_styleShort1 = 1;
    std::int16_t m_styleShort2 = 1;
    std::uint8_t m_styleFlag2 = 1;
    std::uint8_t m_styleFlags3 = 0;
    double m_styleReal = 0.625;
    std::int16_t m_styleShort3 = 0;
    std::uint8_t m_styleFlag4 = 0;
    XPtr<CDataUnknown> m_styleField1;
    XPtr<CDataUnknown> m_styleField2;
    XPtr<CDataUnknown> m_textFont;
    XPtr<CDataUnknown> m_textFormat;
    XPtr<CDataUnknown> m_titleFont;
    XPtr<CDataUnknown> m_titleFormat;
    XPtr<CDataUnknown> m_shadow;
    XVariant m_extraData;
    std::int32_t m_splitKind = skNumber;
    XVariant m_splitValue;            ///< the number or the text (kinds 0 and 2)
    XPtr<CDataUnknown> m_splitObject; ///< the object (kind 1)
    XPtr<CExpression> m_splitFormula; ///< the formula (kind 3)
    XPtr<CDataUnknown> m_splitField;
    std::int32_t m_splitOption = 0;
    std::unique_ptr<CChartTreeDottedLines> m_dottedLines; ///< made when first needed
};

} // namespace kvx
