#include "ZentrelClient/Model/Copy/CommentPaste.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "ZentrelClient/Model/Copy/DrawingCopier.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <utility>
#include <vector>

namespace kvx {

CCommentPaste::CCommentPaste(CZTModel &model)
    : m_model(model)
{}

bool CCommentPaste::Paste(CPosition *source, CPosition *copy)
{
    // Without recursion over the depth of the branch.
    std::vector<std::pair<CPosition *, CPosition *>> pending{{source, copy}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        if (!from || !to)
            continue;
        if (!pasteOwn(*from, *to))
            return false;
        const auto &sources = from->Children();
        const auto &copies = to->Children();
        // The branch copy keeps the order of the subordinates: pairs by their places.
        if (sources.size() != copies.size())
            continue;
        for (std::size_t i = 0; i < sources.size(); ++i)
            pending.emplace_back(sources[i].Get(), copies[i].Get());
    }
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
