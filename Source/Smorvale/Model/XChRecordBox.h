#pragma once

// XChRecordBox: what the record tree asks of a box: its record, and its neighbours in its own
// chart with excluded boxes included. Boxes that show records answer these queries; the
// defaults are the answers of a box without neighbours or record.

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"

namespace kvx {

class XChRecordBox : public XChPosition
{
public:
    /// The number of subordinates; the number of assistants into `assistants` when given.
    virtual int GetSubordinateCountAll(int *assistants)
    {
        if (assistants)
            *assistants = 0;
        return 0;
    }
    /// The subordinate of that index into `out`; answers its kind, -1 (and null) when none.
    virtual int GetSubordinateAll(int index, XPtr<XChPosition> *out)
    {
        (void)index;
        return none(out);
    }
    /// The assistant of that index into `out`; answers its kind, -1 (and null) when none.
    virtual int GetAssistantAll(int index, XPtr<XChPosition> *out)
    {
        (void)index;
        return none(out);
    }
    /// The parent box into `out`; answers its kind, -1 (and null) for a root.
    virtual int GetParentAll(XPtr<XChPosition> *out) { return none(out); }
    /// The nearest ancestor that shows a record into `out`; answers its kind, -1 (and null)
    /// when there is none.
    virtual int GetManagerAll(XPtr<XChPosition> *out) { return none(out); }
    /// The record the box shows; false and null for a box without one.
    virtual bool GetRecord(XPtr<XChRecord> *out)
    {
        none(out);
        return false;
    }
    /// The clone heading the box's branch on a sub-chart of its own; false and null when none.
    virtual bool GetClonePartner(XPtr<XChPosition> *out) { return none(out) != -1; }
    /// The box of the same record in `chart`; false and null when none.
    virtual bool GetTwin(XObj *chart, XPtr<XChPosition> *out)
    {
        (void)chart;
        return none(out) != -1;
    }
    /// The chart that holds the box; false and null when none.
    virtual bool GetChart(XPtr<XChart> *out)
    {
        none(out);
        return false;
    }
    /// The box takes up its record's new person. Nothing by default.
    virtual void RefreshPersonState() {}

    // The same neighbours without counted references, for walks over many boxes; the answers
    // stay valid while the chart is not changed. The defaults ask the queries above.
    /// The subordinate of that index and its kind into `kind`; null (kind -1) when none.
    virtual XChRecordBox *SubordinateBox(int index, int *kind)
    {
        XPtr<XChPosition> box;
        *kind = GetSubordinateAll(index, &box);
        return dynamic_cast<XChRecordBox *>(box.Get());
    }
    /// The assistant of that index; null when none.
    virtual XChRecordBox *AssistantBox(int index)
    {
        XPtr<XChPosition> box;
        GetAssistantAll(index, &box);
        return dynamic_cast<XChRecordBox *>(box.Get());
    }
    /// The record the box shows; null for a box without one.
    virtual XChRecord *ShownRecord()
    {
        XPtr<XChRecord> record;
        GetRecord(&record);
        return record.Get();
    }

private:
    template <class T> static int none(XPtr<T> *out)
    {
        if (out)
            out->Release();
        return -1;
    }
};

} // namespace kvx
