#pragma once
// CZTViewBook: the book a chart view shows or prints: its render elements (the chart, or the
// page sources of a publication) in order, with their pages numbered over the list from 0,
// the current page, whether the view owns the elements, and whether it shows a publication.
// The view derives from it and answers page sources through it (IZTBookView).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Views/ZTBookView.h"

#include <vector>

namespace kvx {

class CDataInterfaceHolder;
class CZTPrintElem;

class CZTViewBook : public IZTBookView
{
public:
    /// Whether the view destroys its render elements when they are cleared.
    void SetOwnerChart(bool owner) { m_ownerChart = owner; }
    /// Appends a page source (the view owns it when it owns its chart).
    void AddRenderObject(CZTPrintElem *element);
    int GetRenderObjects() override { return int(m_renderElements.size()); }
    /// The render elements in book order.
    const std::vector<CZTPrintElem *> &RenderElements() const { return m_renderElements; }
    /// The element holding page `page` (the current page when negative); the first element
    /// for page 0; none past the last page.
    CZTPrintElem *GetRenderElement(int page) const;
    void SetPageNumber(int page) { m_pageNumber = page; }
    int GetPageNumber() override { return m_pageNumber; }
    /// The pages of the book (each element's page count for the screen).
    int GetPageCount() override;
    /// The current page within the element holding it; 0 when none does.
    int GetElementPage() override;
    /// The 1-based first page of the first chart of the sub-chart with `subChartId`; one more
    /// than the book's pages when none shows it. `notPrinter` goes to the page counts.
    int GetPageNumberBySubChartID(std::int64_t subChartId, bool notPrinter) override;
    /// The same for the first cover (4), contents (5) or index (6) page source.
    int GetPageNumberByType(int contentRecType, bool notPrinter) override;
    /// The widest width and the tallest height of the charts without view margins.
    CDSize GetMaxChartSize() const;
    /// The publishing run of the first page source made for one; empty outside publishing.
    const CDataInterfaceHolder &GetZTPubAdvancedDataInterface() const;
    /// Whether the view shows the pages of a paged publication (printed pages, word
    /// processor, presentation, or PDF unless its option 1048 is off): each page on paper.
    bool IsPagePublishTarget() const;
    void SetPublishMode(bool on) { m_publishMode = on; }
    bool IsPublishMode() const { return m_publishMode; }

protected:
    CZTViewBook() = default;
    ~CZTViewBook() = default;

    std::vector<CZTPrintElem *> m_renderElements;
    int m_pageNumber = 0;
    bool m_ownerChart = true;
    bool m_publishMode = false;
};

} // namespace kvx
