#pragma once

// The chart content as the project reaches it: scenarios hold hierarchies, hierarchies hold
// charts, charts hold sub-charts, sub-charts hold positions. These headers hold the operations
// the project's own operations rely on; the chart content work extends the interfaces.

#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChSubChartLayout.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

class QString;

namespace kvx {

class XChBox;
class XChPosition;
class XChHierarchy;
class XChScenario;
class XChSubChart;

/// What a walk over positions calls for each position, with the caller's data.
using PositionFn = void (*)(XChPosition *position, void *data);
/// What a walk over a chart's boxes calls for each box, with the caller's data.
using BoxFn = void (*)(XChBox *box, void *data);

class XChSubChart : public virtual XObj
{
public:
    // What a sub-chart tells about itself when a position's link to it is made again. The
    // bodies below are the answers of a sub-chart that tells nothing.
    /// The sub-chart's name into `out`; false (`out` untouched) when it has none.
    virtual bool GetSubChartName(QString *) { return false; }
    /// The kinds of the properties the sub-chart carries itself, appended to `out`; none here.
    virtual void GetCarriedPropIds(std::vector<EXProperty> &) {}
    /// Fills `property` with the sub-chart's own property of its kind; false when the
    /// sub-chart does not fill it (always, here).
    virtual bool FillCarriedProp(XProperty *) { return false; }
    /// The position at the top of the sub-chart; false (`out` untouched) when none.
    virtual bool GetTopPosition(XPtr<XChPosition> *) { return false; }
    /// An iterator over the box designs among the sub-chart's children, in their order;
    /// `out` untouched (no iterator) here.
    virtual void GetBoxDesigns(XPtr<XIterator> *) {}

    // ---- titles and layout settings (new charts) ----
    /// The sub-chart's title object of that index (0 the first) into `out`; a model object
    /// whose text style is read as property kind 4 and whose text is its value. False and null
    /// when there is none; the base has none.
    virtual bool GetTitle(int index, XPtr<XObj> *out)
    {
        (void)index;
        if (out)
            out->Release();
        return false;
    }
    /// The sub-chart's layout settings object into `out`; false and null when there is none
    /// (the base).
    virtual bool GetLayoutObject(XPtr<XChSubChartLayout> *out)
    {
        if (out)
            out->Release();
        return false;
    }
};

class XChart : public virtual XObj
{
public:
    /// The chart's hierarchy into `out`; answers its id, -1 (and null) when there is none.
    virtual int GetHierarchy(XPtr<XChHierarchy> *out) = 0;
    /// Makes the chart's sub-chart into `out`; answers its id, -1 when it fails.
    virtual int AddSubChart(XPtr<XChSubChart> *out) = 0;

    // ---- services the project runs when an outermost step ends ----
    /// The chart's own grouping expression into `out` (the project's fallback expression is
    /// not looked at); false and null when the chart holds none. The default holds none.
    virtual bool GetOwnGroupExpr(XPtr<XObj> *out)
    {
        if (out)
            out->Release();
        return false;
    }
    /// Whether the chart's rule set holds rules; the default answers false.
    virtual bool HasRules() { return false; }
    /// Builds the grouped view from the grouping expression again; answers whether the view
    /// was rebuilt. The default does nothing and answers false.
    virtual bool RebuildGroupView() { return false; }
    /// Sets or clears the second grouping mark of the grouped boxes as `firstFlag` says;
    /// answers whether the marks were refreshed. The default does nothing and answers false.
    virtual bool RefreshGroupMarks(bool firstFlag)
    {
        (void)firstFlag;
        return false;
    }
    /// Draws the dotted lines between boxes whose key values are equal. Default: nothing.
    virtual void LinkBoxesByKey() {}
    /// Recalculates the chart's count and sum formulas. Default: nothing.
    virtual void RecalcAggregates() {}
    /// Calls `fn` with each box from the main root down: with `subordinatesOnly` only boxes
    /// of kinds 2 to 4, with `skipExcluded` not the excluded ones. Default: no box.
    virtual void ForEachBox(BoxFn fn, void *data, bool subordinatesOnly, bool skipExcluded)
    {
        (void)fn, (void)data, (void)subordinatesOnly, (void)skipExcluded;
    }
    /// Builds the lists of main and view sub-charts again. Default: nothing.
    virtual void RebuildSubChartLists() {}
    /// An iterator over the sub-charts of the chart's view into `out`; the default gives null.
    virtual void GetSubCharts2(XPtr<XIterator> *out)
    {
        if (out)
            out->Release();
    }

    // Filling a chart wholesale (copies) and completing it afterwards
    /// The chart's box design of `level` into `out` (may be null), made when the chart lacks
    /// it; by default none: false and null.
    virtual bool GetBoxDesign(int level, XPtr<XChBoxDesign> *out)
    {
        if (out)
            out->Release();
        return false;
    }
    /// The chart's flag word (0x8000: completed, 0x4: box designs being applied); 0 by default.
    virtual std::uint32_t GetChartFlags() { return 0; }
    /// Replaces the chart's flag word; nothing by default.
    virtual void SetChartFlags(std::uint32_t) {}
    /// Whether the chart shows its plain tree (not a grouped view that leaves excluded boxes
    /// out); true by default.
    virtual bool IsPlainView() { return true; }
    /// Whether the chart may be edited now; a chart that answers false is read-only for every
    /// controller, panel and change of the main program. True by default.
    virtual bool IsEditable() { return true; }
    /// Sets the grouped-view state for the length of a query, without recording it; answers
    /// the previous state. Nothing (0) by default.
    virtual std::int32_t SwapGroupViewState(std::int32_t state) { return (void)state, 0; }
    /// Drops the bindings of the chart's drawings before a copy; nothing by default.
    virtual void ResetDrawingBindings() {}
    /// Binds the chart's drawings again after a copy; nothing by default.
    virtual void RebindDrawingBindings() {}
    /// The box after `box` in its dotted-line ring; null for a box in no ring (always, here).
    virtual XChPosition *NextInDottedRing(XChPosition *box) { return (void)box, nullptr; }
    /// The chart's own sub-chart into `out`; by default none: false and null.
    virtual bool GetChartSubChart(XPtr<XChSubChart> *out)
    {
        if (out)
            out->Release();
        return false;
    }
};

class XChHierarchy : public XChBackBone
{
public:
    /// Makes a chart at the end of the hierarchy's charts into `out` (may be null); answers its
    /// id, -1 when it fails.
    virtual int AddChart(XPtr<XChart> *out) = 0;
    /// Calls `fn` with each position of the hierarchy and `data`.
    virtual void VisitPositions(PositionFn fn, void *data) = 0;

    // The organisation's content. The bodies below are the answers of an empty hierarchy.
    /// The scenario holding the hierarchy into `out`; its id, -1 (and null) when none.
    virtual int GetScenario(XPtr<XChScenario> *out);
    /// The charts in ascending id order; null from a hierarchy without content.
    virtual void GetCharts(XPtr<XIterator> *out) { emptyOut(out); }
    /// The chart with that id; false and null when none.
    virtual bool GetChart(int id, XPtr<XChart> *out) { return (void)id, emptyOut(out) != -1; }
    /// Makes a chart of the hierarchy into `out`; its id, -1 when it fails.
    virtual int CreateChart(XPtr<XChart> *out) { return emptyOut(out); }
    /// The records in ascending id order; null from a hierarchy without content.
    virtual void GetRecords(XPtr<XIterator> *out) { emptyOut(out); }
    /// The record with that id; false and null when none.
    virtual bool GetRecord(int id, XPtr<XChRecord> *out) { return (void)id, emptyOut(out) != -1; }
    /// The boxes of the record with that id; false and null when there is no such record.
    virtual bool GetRecordPositions(int recordId, XPtr<XIterator> *out)
    {
        return (void)recordId, emptyOut(out) != -1;
    }
    /// True while the hierarchy holds no record.
    virtual bool IsEmpty() { return true; }
    /// The hierarchy's rule set into `out`; its id, -1 (and null) when none.
    virtual int GetClamping(XPtr<XObj> *out) { return emptyOut(out); }
    /// Makes a staging-area item into `out`; its id, -1 when it fails.
    virtual int CreateStagingItem(XPtr<XObj> *out) { return emptyOut(out); }
    /// The staging-area item with that id; false and null when none.
    virtual bool GetStagingItem(int id, XPtr<XObj> *out) { return (void)id, emptyOut(out) != -1; }
    /// The staging-area items in ascending id order; null from a hierarchy without content.
    virtual void GetStagingItems(XPtr<XIterator> *out) { emptyOut(out); }

private:
    template <class T> static int emptyOut(XPtr<T> *out)
    {
        if (out)
            out->Release();
        return -1;
    }
};

class XChScenario : public virtual XObj
{
public:
    /// Makes a hierarchy at the end of the scenario's hierarchies into `out`; answers its id,
    /// -1 when it fails.
    virtual int AddHierarchy(XPtr<XChHierarchy> *out) = 0;
    /// An iterator over the scenario's charts.
    virtual void GetCharts(XPtr<XIterator> *out) = 0;
    /// An iterator over the scenario's people (class -8).
    virtual void GetPersons(XPtr<XIterator> *out) = 0;

    // The scenario's content. The bodies below are the answers of a scenario without content.
    /// The hierarchies in id order; none here.
    virtual void GetHierarchies(XPtr<XIterator> *out) { scenarioNone(out); }
    /// The hierarchy with that id; false and null when none.
    virtual bool FindHierarchy(int id, XPtr<XChHierarchy> *out)
    {
        return (void)id, scenarioNone(out) != -1;
    }
    /// Makes a hierarchy of the scenario in one undo step; its id, -1 when it fails.
    virtual int CreateHierarchy(XPtr<XChHierarchy> *out) { return AddHierarchy(out); }
    /// Makes a chart of the scenario in one undo step: an empty chart with a hierarchy of its
    /// own (no `source`), or a copy of a chart, a sub-chart or the branch below a box. An empty
    /// chart is formatted after the sub-chart `reference` when one is given; a chart copied
    /// with itself as `reference` joins the source's hierarchy. A `name` renames the new chart;
    /// `single` gives an empty chart a named first sub-chart with one box, and keeps a copy to
    /// one sub-chart. Answers the chart's id, -1 (`out` null) when none was made.
    virtual int CreateChart(XPtr<XChart> *out, XObj *source, XObj *reference, const QString *name,
                            bool single)
    {
        (void)source, (void)reference, (void)name, (void)single;
        return scenarioNone(out);
    }
    /// The person with that id; false and null when none.
    virtual bool FindPerson(int id, XPtr<XChPerson> *out)
    {
        return (void)id, scenarioNone(out) != -1;
    }
    /// Makes a person of the scenario in one undo step; its id, -1 when it fails.
    virtual int CreatePerson(XPtr<XChPerson> *out) { return scenarioNone(out); }

private:
    template <class T> static int scenarioNone(XPtr<T> *out)
    {
        if (out)
            out->Release();
        return -1;
    }
};

inline int XChHierarchy::GetScenario(XPtr<XChScenario> *out)
{
    return emptyOut(out);
}

} // namespace kvx
