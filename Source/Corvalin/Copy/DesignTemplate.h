#pragma once

// CDesignTemplateBuilder: the boxes of a sub-chart made into a design template, a project
// holding one chart with those boxes and what they need. It is a selection copy that answers
// the selection's questions itself: the drawings keep their own place and flags (a drawing
// whose box is not copied stays where it was), and objects outside the selection that the
// boxes need may always come along, so building a template never fails on them.

#include "Corvalin/Copy/CopySelection.h"
#include "Corvalin/Copy/XSelection.h"

namespace kvx {

class XIterator;

class CDesignTemplateBuilder final : public CCopySelection, public XSelection
{
public:
    /// A template of `items` (boxes, drawings, auxiliary lines of `subChart`) of the project
    /// `sourceProject`.
    CDesignTemplateBuilder(XObj *sourceProject, XChSubChart *subChart, XIterator *items);
    ~CDesignTemplateBuilder() override;

    /// Adds every item and builds the template into `out`; the copy's status.
    int Build(XPtr<XProject> *out);

    // XSelection
    XChSubChart *GetSubChart() override { return m_subChart; }
    XObj *GetItems() override;
    int GetDrawingFlags(XObj *drawing, bool boxDropped) override;
    void GetDrawingRect(double rect[4], XObj *drawing, bool boxDropped) override;
    bool AcceptOutside(XObj *) override { return true; }

private:
    XChSubChart *m_subChart;
    XPtr<XIterator> m_items;
};

} // namespace kvx
