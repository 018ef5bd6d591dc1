#pragma once

// CSubChart: one page-sized part of a chart, the branch that hangs from one box of the chart
// (its top position), laid out and printed as a unit. The chart's main sub-chart shows the
// whole tree and has the chart's id; every other one takes the id of its top position. A
// sub-chart holds its seven titles and a root position (id -1) that stands for the manager of
// its top position; the boxes it shows hang below the root as mirror positions. It keeps its
// own fill, box format and shadow, two page options and the chart's place on its page; in
// design mode its look is read from and written to the chart's sub-chart design instead.
// Drawings may be bound to it: it lists them, and they go when it goes.

#include "Corvalin/SubCharts/OwnerChangeBatch.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/DrawingBind.h"
#include "Smorvale/Model/XChChart.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;

class CBoxStyle;
class CPosition;
class CShadowStyle;
class CSubChartStyle;
class CSubTitle;

/// The property kinds a sub-chart (`which` -1) or a title of type `which` (0 to 6) carries, in
/// their order; answers their number, 0 and null for anything else.
int XGetSubChartPropIds(const int **ids, int which);

class CSubChart final : public CDataTNamed, public XChSubChart, public CDrawingBind
{
public:
    friend class TClassCreator<CSubChart>;

    /// Stored records.
    enum ETag : int {
        mainSubChartTag = 12,
        shadowTag = 26,
        backgroundTag = 42,
        boxFormatTag = 58,
        optionsTag = 68,
        pairTag = 89,
        linkTag = -52,
        /// Never stored: undo hands back the pair SetDoublePair kept (a computed value).
        pairRestoreTag = -89,
    };
    /// Change masks reported for the sub-chart.
    static constexpr int formatChangedMask = 0x4;
    static constexpr int settingsChangedMask = 0x20;
    static constexpr int titleChangedMask = 0x80;
    /// The number of title types (0 to 6).
    static constexpr int titleCount = 7;
    /// The string-table text default names start with ("Sub-chart" in English); a number
    /// follows without a separator.
    static constexpr std::uint32_t defaultNameTextId = 7040;

    // XObj: one reference count for both bases
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataTNamed::AddRef(); }
    unsigned long Release() override { return CDataTNamed::Release(); }

    // What the sub-chart tells the project and its upkeep
    bool GetSubChartName(QString *out) override;
    void GetCarriedPropIds(std::vector<EXProperty> &out) override;
    bool FillCarriedProp(XProperty *property) override;
    bool GetTopPosition(XPtr<XChPosition> *out) override;
    /// The top position as the engine's class: the box the sub-chart hangs from, or for the
    /// chart's own sub-chart the root of the chart's main tree; null when there is none.
    CPosition *TopBox();
    bool GetTitle(int index, XPtr<XObj> *out) override;

    // The sub-chart's own operations
    /// The title of that type; false and null when there is none.
    bool GetSubTitle(int type, XPtr<CSubTitle> *out);
    /// The titles in type order.
    void GetSubTitles(XPtr<XIterator> *out);
    bool GetBoxStyle(CBoxStyle &style);
    bool GetShadowStyle(CShadowStyle &style);
    bool GetSubChartStyle(CSubChartStyle &style);
    /// The chart's hierarchy, scenario and chart; each answers its id, -1 and null for none.
    int GetHierarchy(XPtr<XChHierarchy> *out);
    int GetScenario(XPtr<XChScenario> *out);
    int GetChart(XPtr<XChart> *out);
    /// The sub-chart that contains the top position, and the link position: the break
    /// position the sub-chart hangs from while it is linked to it (the box of this sub-chart
    /// the user goes back up from); answers whether the link position is set.
    bool GetParentSubChart(XPtr<CSubChart> *parent, XPtr<XChPosition> *link);
    bool GetParentLink(XPtr<CSubChart> *parent, XPtr<XChPosition> *link);
    /// The box that heads the sub-chart: the top position, or for a co-manager top the first
    /// ordinary box of its group.
    bool GetHeadPosition(XPtr<XChPosition> *out);
    /// The chart's sub-charts (main list, or the view list for the sequence) whose parent
    /// sub-chart is this one; false with an empty result when this one is not in the list.
    bool GetChildSubCharts(XPtr<XIterator> *out);
    bool GetChildSubChartSequence(XPtr<XIterator> *out);
    /// The chart's auxiliary lines whose two ends both have a box in this sub-chart; false
    /// and null when there is none.
    bool GetAuxLines(XPtr<XIterator> *out);
    /// Every drawing of the chart.
    void GetChartDrawings(XPtr<XIterator> *out);
    /// The chart's drawings anchored to this sub-chart or to a box in it; false and null when
    /// there is none.
    bool GetDrawings(XPtr<XIterator> *out);
    /// In design mode every drawing of the chart, otherwise those anchored here.
    void GetShownDrawings(XPtr<XIterator> *out);
    bool HasName() override;
    /// The largest level among the positions the sub-chart shows; 0 when none.
    int GetMaxLevel();
    /// Changes the chart's place on its page without a change report; a run of changes in one
    /// step undoes as one.
    void SetDoublePair(double first, double second);
    /// Calls `fn` for each position of the sub-chart, depth first (with `boxesOnly`, only
    /// boxes of kinds 2 to 4), from the sequence root when `sequence` is set.
    void ForEachPosition(PositionFn fn, void *data, bool boxesOnly, bool sequence);
    /// The same walk for engine callers, handing on each position as the engine's class.
    using OwnPositionFn = void (*)(CPosition &position, void *data);
    void ForEachOwnPosition(OwnPositionFn fn, void *data, bool boxesOnly, bool sequence);
    CPosition *GetLayoutRoot();
    CPosition *GetSequenceRoot();
    int GetRootChildCount();
    /// The sub-chart `box` is drawn in (the first holder above it that is no box) as this
    /// class; null without a box, without a holder or for a holder of another class.
    static CSubChart *Containing(CPosition *box);
    /// The engine's sub-chart that `object` (a sub-chart's interface, as the model's walks and
    /// look-ups hand it) stands for, asked of the object's class; null for null and for any
    /// other class.
    static CSubChart *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsSubChart() : nullptr;
    }

    // Read access for services and tests
    std::uint32_t Options() const { return m_options; }
    const std::array<double, 2> &Pair() const { return m_pair; }
    CDataUnknown *BoxFormat() const { return m_boxFmt.Get(); }
    CDataUnknown *Background() const { return m_bckFmt.Get(); }
    CDataUnknown *Shadow() const { return m_shadow.Get(); }
    CPosition *Root() const { return m_root.Get(); }
    CPosition *Top() const { return m_top.Get(); }
    std::int32_t Number() const { return m_number; }

    // Persistent base
    int GetClassId() override;
    CSubChart *AsSubChart() override { return this; }
    std::int64_t GetKey64() override;
    void SetKeyNumber(int number) override;
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    /// The owner changes a batch kept for this sub-chart (OwnerChangeBatch.h): one walk of its
    /// positions, each box taking every field in turn.
    void TakeOwnerChanges(const std::vector<COwnerChangeNotice> &notices);
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    int GetPropIds(const int **ids) override;
    using CDataTNamed::GetProp;

    // CDataHolded
    void WriteHeader(XAction &action) override;
    /// The sub-chart's box, background and shadow formats through `mapper`.
    void RemapRefs(XRecache &mapper) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

    /// The chart that holds the sub-chart, as the engine's class; null when it lies in none.
    CChart *OwnerChart() const;

private:
    friend struct CSubChartFields;

    CSubChart(CDataUnknown *holder, int id);
    ~CSubChart() override;

    // SubChart.cpp
    CDataUnknown *chart() const;
    void giveDefaultName();
    void takeDesignDefaults();
    void makeOwnChildren();
    void linkToParentBox();
    bool isMainSubChart() const;
    int changeFormat(int tag, const void *data);
    int changeOptions(const void *data);
    int changePair(const void *data, int count);

    // SubChartLink.cpp
    int applyLink(CDataUnknown *object, bool unlink);
    void unlinkTop(CPosition *position);
    void linkTop(CPosition *position);
    bool rekeyTo(int id);
    void buildMirror();
    void deleteMirror();
    void passOnToPositions(const std::function<void(CDataUnknown *)> &notice);
    bool collectChildSubCharts(bool sequence, XPtr<XIterator> *out);

    // SubChartProps.cpp
    bool fillOwnProp(XProperty *property, bool mode);
    bool fillFromDesign(XProperty *property, bool mode);
    void setDesignProp(XProperty *property);
    void setSubChartStyle(XProperty *property);

    std::map<int, XPtr<CSubTitle>> m_titles;
    std::uint32_t m_options = 0;
    std::array<double, 2> m_pair{};
    XPtr<CDataUnknown> m_boxFmt;
    XPtr<CDataUnknown> m_bckFmt;
    XPtr<CDataUnknown> m_shadow;
    XPtr<CPosition> m_root;
    XPtr<CPosition> m_top;
    XPtr<CPosition> m_link2; ///< the break position while linked (set with the top)
    std::int32_t m_number = 0;
};

} // namespace kvx
