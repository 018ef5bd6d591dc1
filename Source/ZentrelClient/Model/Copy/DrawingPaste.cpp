#include "ZentrelClient/Model/Copy/DrawingPaste.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/PasteTexts.h"

namespace kvx {

namespace {

/// The part a new drawing must hold to take `source`'s copy: 1 a legend, 2 a table, 0 none.
std::int16_t partOf(CDrawing &source)
{
    if (source.Legend())
        return 1;
    return source.Table() ? 2 : 0;
}

} // namespace

CDrawingPaste::CDrawingPaste(CZTModel &model, XChSubChart *target, IElementHost *chart,
                             const CDrawingCopier::CObjectMap *anchors)
    : m_model(model)
    , m_target(target)
    , m_chart(chart)
    , m_anchors(anchors)
{}

CDrawingPaste::EResult CDrawingPaste::Paste(const std::vector<CDrawing *> &sources,
                                            const double *offset, std::vector<XPtr<XObj>> *made)
{
    auto *subChartObject = static_cast<XObj *>(m_target);
    CSubChart *subChart = CSubChart::Of(subChartObject);
    CChart *owner = subChart ? subChart->OwnerChart() : nullptr;
    if (!owner || !CChartEditStep::Editable(m_model) ||
        !CChartEditStep::Owns(m_model, subChartObject))
        return EResult::Refused;
    std::vector<CDrawing *> pasted;
    for (CDrawing *source : sources)
        if (source && source->Type() != CDrawing::typeNone &&
            source->Type() != CDrawing::typeComment && source->Type() != CDrawing::typeLineLabel)
            pasted.push_back(source);
    if (pasted.empty())
        return EResult::Nothing;

    std::vector<XPtr<XObj>> copies;
    CZTTransaction named(&m_model, pasteText(nmPasteText::kPasteFloatingObjects));
    CChartEditStep step(m_model, 0);
    for (CDrawing *source : pasted) {
        XPtr<CDrawing> copy;
        CChart::NewDrawing request;
        request.out = &copy;
        request.binding = subChartObject;
        request.type = partOf(*source);
        if (owner->AddDrawing(request) < 0 || !copy || !step.Ok()) {
            step.Cancel();
            return EResult::Failed;
        }
        CDrawingCopier copier(m_chart, subChartObject, m_anchors, offset);
        copier.drawingcpy(copy.Get(), source, false);
        if (!step.Ok() || copy->Type() == CDrawing::typeNone) {
            step.Cancel();
            return EResult::Failed;
        }
        copies.emplace_back(static_cast<XObj *>(copy.Get()));
    }
    if (!step.Conclude() || IsFailureCode(named.End()))
        return EResult::Failed;
    if (made)
        made->insert(made->end(), copies.begin(), copies.end());
    return EResult::Pasted;
}

} // namespace kvx
