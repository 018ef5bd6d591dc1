#pragma once
// CDrawingPaste: the paste of floating objects (texts, shapes, pictures, legends, tables, of
// this project or another one) onto a sub-chart of the model's project, as one undoable step
// "Paste floating object(s)". Each copy is made by a CDrawingCopier: anchored to the copy of
// its box when that box was pasted along, else to the sub-chart's page, shifted by the
// paste's offset and kept on the chart's page. A paste that fails on the way is rolled back
// whole: nothing of it stays.

#include "Corvalin/Styles/StyleGeometry.h"
#include "ZentrelClient/Model/Copy/DrawingCopier.h"

#include <vector>

namespace kvx {

class CDrawing;
class CZTModel;
class XChSubChart;

class CDrawingPaste
{
public:
    /// What a paste did.
    enum class EResult {
        Pasted,   ///< every object copied, one step
        Nothing,  ///< no object to paste (comments and line labels travel with their owners)
        Refused,  ///< the target is not an editable sub-chart of the model: nothing changed
        Failed,   ///< a copy could not be made: the step rolled back, nothing changed
    };

    /// `chart` is the drawn chart of `target` (may be null: no shift, no page keeping);
    /// `anchors` (may be null) maps boxes copied along to their copies.
    CDrawingPaste(CZTModel &model, XChSubChart *target, IElementHost *chart,
                  const CDrawingCopier::CObjectMap *anchors = nullptr);

    /// Pastes `sources`, shifted by `offset` (two doubles; null: the copier's own shift). The
    /// copies made go to `made` (may be null), in the order of the sources.
    EResult Paste(const std::vector<CDrawing *> &sources, const double *offset,
                  std::vector<XPtr<XObj>> *made);

private:
    CZTModel &m_model;
    XChSubChart *m_target;
    IElementHost *m_chart;
    const CDrawingCopier::CObjectMap *m_anchors;
};

} // namespace kvx
