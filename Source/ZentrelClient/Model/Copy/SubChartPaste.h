#pragma once
// CSubChartPaste: the sub-charts of pasted branches. The engine's branch copy copies a box's
// subordinates on the box's own chart; a box whose branch continues on a sub-chart of its own
// would arrive alone. For every pair (source box, its copy) of a pasted branch this opens a
// sub-chart on the copy where the source opens one, holding the copy of the source
// sub-chart's branch and its floating objects (CDrawingPaste, where they stand), and names it
// after the source's sub-chart: its own name while the target's chart has no sub-chart of
// that name, else the name with "_Copy" and the first free number (CopyName). Sub-charts
// within sub-charts the same way. Runs inside the paste's step: a failure leaves the step to
// be rolled back whole.

#include <QtCore/QString>

#include <set>
#include <vector>

class IXFieldAssigner;

namespace kvx {

class CPosition;
class XObj;
class CZTModel;

class CSubChartPaste
{
public:
    /// `assigner` (may be null) pairs the target's fields with the source's; `drawnLines`
    /// holds the source's auxiliary lines the paste drew already (CAuxLinePaste).
    CSubChartPaste(CZTModel &model, IXFieldAssigner *assigner, std::set<XObj *> &drawnLines);

    /// The sub-charts of the branch of `source` made again on the branch of `copy`; false
    /// when one could not be made or filled.
    bool Paste(CPosition *source, CPosition *copy);

    /// The name a copy of a sub-chart named `name` takes beside sub-charts named `taken`
    /// (`count` sub-charts in all, the new one among them): `name`, `name` + `copyText`, or
    /// `name` + `copyText` + the first free number from 2 up, compared without case.
    static QString CopyName(const QString &name, const std::vector<QString> &taken, int count,
                            const QString &copyText);

private:
    bool pasteSubChart(CPosition *source, CPosition *copy);
    bool pasteChildren(CPosition *source, CPosition *copy);

    CZTModel &m_model;
    IXFieldAssigner *m_assigner;
    std::set<XObj *> &m_drawnLines;
};

} // namespace kvx
