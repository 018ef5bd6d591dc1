// The copy command's copy of the one free object of the current sub-chart: its picture, or its
// text as rich text.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"

#include <vector>

namespace kvx {
namespace {

/// The drawings of `subChart`: its chart's page list whole, then the drawings bound to the
/// sub-chart or to a box of it.
std::vector<XPtr<XObj>> docCopyDrawingsOf(CSubChart &subChart)
{
    std::vector<XPtr<XObj>> found;
    for (int list = 0; list < 2; ++list) {
        XPtr<XIterator> drawings;
        if (list == 1)
            subChart.GetDrawings(&drawings);
        else if (CChart *chart = subChart.OwnerChart())
            chart->GetFreeDrawings(&drawings);
        XPtr<XObj> object;
        if (drawings)
            drawings->Reset();
        while (drawings && drawings->Next(object))
            found.push_back(object);
    }
    return found;
}

} // namespace

bool CZentrelDocBase::CopyFreeObjectValue(QMimeData *source)
{
    XProject *project = GetXProject();
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    if (!services || !source)
        return false;
    // The current sub-chart: the one a save writes (a sub-chart of id -1 is none of the
    // project's).
    CDataUnknown *own = services->Document().OwnSubChart();
    CSubChart *subChart = own && own->GetId() != -1 ? own->AsSubChart() : nullptr;
    if (!subChart)
        return false;
    const std::vector<XPtr<XObj>> drawings = docCopyDrawingsOf(*subChart);
    if (drawings.size() != 1)
        return false;
    CDrawing *drawing = CDrawing::Of(drawings.front().Get());
    if (!drawing)
        return false;
    if (CDrawingStyleReaders::Kind(drawing) == CDrawing::typePicture) {
        XPtr<kvxpu::IPUPicture> picture;
        return drawing->GetPicture(picture) && picture &&
               CopyUtils::CopyPicture(source, picture.Get());
    }
    XVariant value;
    if (!drawing->GetRichText(value, static_cast<XObj *>(static_cast<XDataUnknown *>(subChart))))
        return false;
    const QString text = value.GetKind() == xvText ? value.GetText() : QString();
    return !text.isEmpty() && CopyUtils::CopyText(source, text, true);
}

} // namespace kvx
