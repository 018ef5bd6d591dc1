// The book of a chart view: its render elements (the chart, or the page sources of a
// publication) with their pages numbered over the list in order.

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/Pages/ZTIndex.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "TessarinEdit/View/ZTViewBook.h"

#include <algorithm>

namespace kvx {

namespace {
/// Whether `element` is the book part of a content record kind (4 cover, 5 contents,
/// 6 index).
bool ztViewBookIsPart(CZTPrintElem *element, int kind)
{
    switch (kind) {
    case 4:
        return dynamic_cast<CZTCover *>(element) != nullptr;
    case 5:
        return dynamic_cast<CZTContent *>(element) != nullptr;
    case 6:
        return dynamic_cast<CZTIndex *>(element) != nullptr;
    default:
        return false;
    }
}

bool ztViewBookShowsSubChart(CZTPrintElem *element, std::int64_t id)
{
    auto *chart = dynamic_cast<CTessarin *>(element);
    if (!chart || !chart->GetXSubChart())
        return false;
    std::int64_t own = -1;
    chart->GetSubchartId(&own);
    return own == id;
}
} // namespace

void CZTViewBook::AddRenderObject(CZTPrintElem *element)
{
    if (element)
        m_renderElements.push_back(element);
}

CZTPrintElem *CZTViewBook::GetRenderElement(int page) const
{
    if (page < 0)
        page = m_pageNumber;
    if (page == 0)
        return m_renderElements.empty() ? nullptr : m_renderElements.front();
    int first = 0;
    for (CZTPrintElem *element : m_renderElements) {
        const int count = element->GetPageCount(false);
        if (page >= first && page < first + count)
            return element;
        first += count;
    }
    return nullptr;
}

int CZTViewBook::GetPageCount()
{
    int pages = 0;
    for (CZTPrintElem *element : m_renderElements)
        pages += element->GetPageCount(false);
    return pages;
}

int CZTViewBook::GetElementPage()
{
    int first = 0;
    for (CZTPrintElem *element : m_renderElements) {
        const int count = element->GetPageCount(false);
        if (m_pageNumber >= first && m_pageNumber < first + count)
            return m_pageNumber - first;
        first += count;
    }
    return 0;
}

int CZTViewBook::GetPageNumberBySubChartID(std::int64_t subChartId, bool notPrinter)
{
    int page = 1;
    for (CZTPrintElem *element : m_renderElements) {
        if (ztViewBookShowsSubChart(element, subChartId))
            return page;
        page += element->GetPageCount(notPrinter);
    }
    return page;
}

int CZTViewBook::GetPageNumberByType(int contentRecType, bool notPrinter)
{
    int page = 1;
    for (CZTPrintElem *element : m_renderElements) {
        if (ztViewBookIsPart(element, contentRecType))
            return page;
        page += element->GetPageCount(notPrinter);
    }
    return page;
}

const CDataInterfaceHolder &CZTViewBook::GetZTPubAdvancedDataInterface() const
{
    static const CDataInterfaceHolder empty;
    for (CZTPrintElem *element : m_renderElements)
        if (!element->GetZTPubAdvancedDataInterface().IsEmpty())
            return element->GetZTPubAdvancedDataInterface();
    return empty;
}

bool CZTViewBook::IsPagePublishTarget() const
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!data)
        return false;
    const int target = data->GetPublishTarget();
    if (target == 2 || target == 3 || target == 4)
        return true;
    return target == 8 && !data->IsPublishOptionOff(1048);
}

CDSize CZTViewBook::GetMaxChartSize() const
{
    CDSize largest(0.0, 0.0);
    for (CZTPrintElem *element : m_renderElements)
        if (auto *chart = dynamic_cast<CTessarin *>(element)) {
            const CDSize size = chart->Geometry().GetSizeWithoutViewMargins();
            largest.cx = std::max(largest.cx, size.cx);
            largest.cy = std::max(largest.cy, size.cy);
        }
    return largest;
}

} // namespace kvx
