// The golden scenes of a book's generated pages: a cover with both text bands, the second
// page of the index of a generated organisation and a contents page with sub-chart, part and
// numberless lines. Each page is a small paper (4 by 3 inches) drawn as the printing view
// draws it: graphics set up by the page source, page background, then the page.

#include "goldens/GoldenScenes.h"

#include "BookPagesFixture.h"
#include "ChartTestSupport.h"
#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/Pages/ZTIndex.h"
#include "Tessarin/Views/ViewInfo.h"

#include "Platform/Canvas/Canvas.h"

namespace kvx::test::goldens {

namespace {

void smallPaper(CBookPubData &data)
{
    data.paper = {4.0, 3.0};
    data.margins = {0.3, 0.25, 0.3, 0.25};
    data.minMargins = {0.1, 0.1, 0.1, 0.1};
    data.titleStyle = BookText("Arial", 12, 700, CTextStyle::alignCenter);
    data.entryStyle = BookText("Arial", 7);
    data.subStyle = BookText("Arial", 6);
}

void drawBookPage(zt::gfx::Canvas &canvas, CZTPrintElem &page, CBookView &view)
{
    CViewInfo info;
    info.m_printing = true;
    info.SetBookView(&view);
    page.InitGraphics(canvas, nullptr, &info);
    page.DrawPage(&canvas, &info);
    page.Render(&canvas, &info);
}

} // namespace

void BookOrganisationIndex(CBookPubData &data, int boxes)
{
    CGeneratedChart chart(boxes);
    if (!chart.built)
        return;
    const auto branches = chart.generator->BranchSizes();
    const auto &made = chart.generator->Boxes();
    for (std::size_t i = 0; i < made.size(); ++i) {
        const int branch = branches.at(made[i]);
        CBookPubData::SEntry entry;
        entry.text = QStringLiteral("Position %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        // A box stands on the sub-chart of its branch, a manager also on its team's, a large
        // branch on two more.
        const int references = branch > 20 ? 4 : branch > 1 ? 2 : 1;
        for (int r = 0; r < references; ++r)
            entry.subCharts.push_back(1000 + std::int64_t((i * 7 + std::size_t(r) * 13) % 37));
        data.entries.push_back(entry);
    }
}

void BookPageView(CBookView &view)
{
    for (int k = 0; k < 37; ++k)
        view.subChartPages[1000 + k] = 4 + k;
    view.typePages = {{4, 1}, {5, 2}, {6, 41}};
}

void goldenCoverPage(zt::gfx::Canvas &canvas)
{
    CBookPubData data;
    smallPaper(data);
    data.coverStyles[0] = BookText("Arial", 20, 700, CTextStyle::alignCenter | 0x18);
    data.coverTexts[0] = QStringLiteral("Northwind Holdings Organisation");
    data.coverTexts[1] = QStringLiteral("Annual Organisation Book");
    data.coverTexts[2] = QStringLiteral("Prepared by Human Resources");
    CZTCover cover{CDataInterfaceHolder(&data)};
    CBookView view;
    drawBookPage(canvas, cover, view);
}

void goldenIndexPage(zt::gfx::Canvas &canvas)
{
    CBookPubData data;
    smallPaper(data);
    BookOrganisationIndex(data, 300);
    CZTIndex index{CDataInterfaceHolder(&data)};
    CBookView view;
    BookPageView(view);
    view.elementPage = 1;
    drawBookPage(canvas, index, view);
}

void goldenContentsPage(zt::gfx::Canvas &canvas)
{
    CBookPubData data;
    smallPaper(data);
    data.entryStyle = BookText("Arial", 8, 700);
    data.lines = {
        {4, QStringLiteral("Cover"), 1, {}},
        {5, QStringLiteral("Contents"), 1, {}},
        {2, QStringLiteral("Management"), 1, {}},
        {1, QStringLiteral("Board of\r\nDirectors"), 1, {1000}},
        {1, QStringLiteral("Finance"), 2, {1001, 1002}},
        {1, QStringLiteral("Accounting and Controlling"), 3, {1003}},
        {1, QStringLiteral("Treasury"), 3, {1004}},
        {3, QStringLiteral("Operations"), 2, {}},
        {1, QStringLiteral("Regional Sales North and West"), 4, {1005}},
        {6, QStringLiteral("Index"), 1, {}},
    };
    CZTContent contents{CDataInterfaceHolder(&data)};
    CBookView view;
    BookPageView(view);
    drawBookPage(canvas, contents, view);
}

} // namespace kvx::test::goldens
