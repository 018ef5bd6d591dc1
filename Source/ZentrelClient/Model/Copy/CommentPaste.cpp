#include "ZentrelClient/Model/Copy/CommentPaste.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ZentrelClient/Model/Copy/DrawingCopier.h"
#include "ZentrelClient/Model/Copy/PastedBranches.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <utility>
#include <vector>

namespace kvx {

CCommentPaste::CCommentPaste(CZTModel &model)
    : m_model(model)
{}

bool CCommentPaste::Paste(CPosition *source, CPosition *copy)
{
    for (const auto &[from, to] : CPastedBranches::Pairs(source, copy))
        if (!pasteOwn(*from, *to))
            return false;
    return true;
}

bool CCommentPaste::pasteOwn(CPosition &source, CPosition &copy)
{
    std::vector<CDrawing *> comments;
    XPtr<XIterator> drawings;
    source.GetDrawings(&drawings);
    XPtr<XObj> next;
    while (drawings && drawings->Next(next))
        if (CDrawing *drawing = CDrawing::Of(next.Get());
            drawing && drawing->Type() == CDrawing::typeComment)
            comments.push_back(drawing);
    if (comments.empty())
        return true;
    XPtr<XChSubChart> subChart;
    CSubChart *holder = copy.GetSubChart(&subChart) ? CSubChart::Of(subChart.Get()) : nullptr;
    CChart *owner = holder ? holder->OwnerChart() : nullptr;
    if (!owner)
        return false;
    const CDrawingCopier::CObjectMap anchors{
        {static_cast<XObj *>(static_cast<XChPosition *>(&source)),
         static_cast<XObj *>(static_cast<XChPosition *>(&copy))}};
    const double inPlace[] = {0.0, 0.0};
    for (CDrawing *comment : comments) {
        XPtr<CDrawing> made;
        CChart::NewDrawing request;
        request.out = &made;
        if (owner->AddDrawing(request) < 0 || !made)
            return false;
        CDrawingCopier copier(nullptr, static_cast<XObj *>(subChart.Get()), &anchors, inPlace);
        copier.drawingcpy(made.Get(), comment, false);
        if (made->Type() != CDrawing::typeComment)
            return false;
    }
    return true;
}

} // namespace kvx
