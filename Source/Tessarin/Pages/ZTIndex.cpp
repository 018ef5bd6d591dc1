#include "Tessarin/Pages/ZTIndex.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Services/HLinkFactory.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Pages/ZTBookPageText.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTBookView.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

// The measuring text of an entry: room for a page number of three digits per reference.
QString indexMeasureText(const QString &text, std::size_t references)
{
    QString out = text;
    for (std::size_t i = 0; i < references; ++i)
        out += QStringLiteral("000,");
    return out;
}

} // namespace

CZTIndex::CZTIndex(const CDataInterfaceHolder &holder)
    : CZTPrintElem(holder)
{
    Layout();
}

QString CZTIndex::GetName()
{
    return tessarinString(IDS_TS_INDEX);
}

void CZTIndex::Layout()
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!data)
        return;
    CDRect rect = GetPublishRect();
    const double width = rect.right - rect.left;
    CTextStyle titleStyle(CTextStyle::AllMembers);
    data->GetTitleTextStyle(titleStyle);
    rect.top += MeasurePageTitle(data->GetIndexTitle(), titleStyle, width);

    CTextStyle entryStyle(CTextStyle::AllMembers);
    data->GetIndexTextStyle(entryStyle);
    entryStyle.m_wordWrap = 0;
    m_width = 0.0;
    m_rowHeight = 0.0;

    const int count = std::max(0, data->GetIndexCount());
    // An empty index keeps the arrays of the last layout, but they no longer describe the
    // entries: the pages ask for the count again and fetch every entry this layout did not
    // measure in full.
    if (count != 0) {
        m_firstRefs.assign(std::size_t(count), 0);
        m_secondRefs.assign(std::size_t(count), 0);
        m_refCounts.assign(std::size_t(count), 0);
    }
    m_measured = count;
    QString text;
    std::vector<std::int64_t> ids;
    for (int i = 0; i < count; ++i) {
        text.clear();
        ids.clear();
        data->GetIndexEntry(i, text, ids, false);
        m_refCounts[std::size_t(i)] = int(ids.size());
        m_firstRefs[std::size_t(i)] = ids.empty() ? 0 : ids[0];
        m_secondRefs[std::size_t(i)] = ids.size() < 2 ? 0 : ids[1];
        const CDSize size =
            CTextDrawing::GetTextSize(indexMeasureText(text, ids.size()), entryStyle, width);
        m_width = std::max(m_width, size.cx);
        m_rowHeight = std::max(m_rowHeight, size.cy);
    }

    rect.bottom -= m_rowHeight * 0.5;
    const double usable = 0.9 * width;
    int columns = m_width > 1e-6 ? int(std::trunc((0.1 * m_width + usable) / (1.1 * m_width))) : 1;
    columns = std::max(1, std::min(columns, data->GetIndexColumnsCount()));
    m_columns = m_columnsShown = columns;
    const double rows = m_rowHeight > 1e-6 ? std::trunc((rect.bottom - rect.top) / m_rowHeight) : 0;
    m_rows = rows >= 1.0 ? int(std::min(rows, 1e6)) : 1;
    m_width = usable / (columns + 0.1 * (columns - 1));
    m_pitch = 1.1 * m_width;
    const std::uint64_t cells = std::uint64_t(m_columns) * std::uint64_t(m_rows);
    m_perPage = unsigned(std::clamp<std::uint64_t>(cells, 1, 1u << 30));
    const unsigned pages = unsigned(count) / m_perPage + (unsigned(count) % m_perPage ? 1 : 0);
    SetPageCount(int(std::max(1u, pages)));
}

void CZTIndex::FetchEntry(int index, QString &text, std::vector<std::int64_t> &ids) const
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    text.clear();
    ids.clear();
    const std::size_t at = std::size_t(index);
    if (index < m_measured && at < m_refCounts.size() && m_refCounts[at] < 3) {
        data->GetIndexEntry(index, text, ids, true);
        ids.clear();
        if (m_refCounts[at] >= 1)
            ids.push_back(m_firstRefs[at]);
        if (m_refCounts[at] >= 2)
            ids.push_back(m_secondRefs[at]);
        return;
    }
    data->GetIndexEntry(index, text, ids, false);
}

void CZTIndex::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IZTBookView *view = viewInfo ? viewInfo->GetBookView() : nullptr;
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!view || !graphics || !data)
        return;
    const int page = view->GetElementPage();
    CDRect rect = GetPublishRect();
    const double width = rect.right - rect.left;
    CTextStyle titleStyle(CTextStyle::AllMembers);
    data->GetTitleTextStyle(titleStyle);
    CTextStyle entryStyle(CTextStyle::AllMembers);
    data->GetIndexTextStyle(entryStyle);
    QString title = data->GetIndexTitle();
    if (page > 0)
        title += QLatin1Char(' ') + tessarinString(IDS_TS_CONTINUED);

    rect.top += GetPbTitleGap();
    CZTBookPageText::Draw(graphics, viewInfo, title, rect, titleStyle, false);
    rect.top += GetPbTitleHeight() + GetPbTitleGap();

    const double table = m_columns * m_pitch;
    const double offset = 0.9 * width > table ? (0.9 * width - table) * 0.5 : 0.0;
    const double cellWidth = std::min(m_width, 0.9 * width);
    const long long perPage = std::max(1u, m_perPage);
    const long long count = std::max(0, data->GetIndexCount());
    const long long first = std::max(0, page) * perPage;
    const long long last = std::min(count - 1, first + perPage - 1);
    if (last < first)
        return;
    const long long shown = last - first + 1;
    const long long columns = std::max(1, m_columns);
    const long long rowsUsed = shown / columns + (shown % columns ? 1 : 0);
    const bool byColumns = data->IsIndexByColumns();
    const bool notPrinter = data->GetTarget() != iptPrinter;
    const bool links = IsEnableGDIComment(viewInfo);

    QString text;
    std::vector<std::int64_t> ids;
    for (long long i = first; i <= last; ++i) {
        FetchEntry(int(i), text, ids);
        QString list;
        std::vector<QString> pieces;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const int number = view->GetPageNumberBySubChartID(ids[k], notPrinter);
            pieces.push_back((k ? QStringLiteral(", ") : QString()) + QString::number(number));
            list += pieces.back();
        }
        const double listWidth = CZTBookPageText::LineWidth(list, entryStyle);

        const long long k = i - first;
        const long long row = byColumns ? k % rowsUsed : k / columns;
        const long long column = byColumns ? k / rowsUsed : k % columns;
        const double x = rect.left + 0.05 * width + offset + double(column) * m_pitch;
        const double y = rect.top + double(row) * m_rowHeight;
        const CDRect cell(x, y, x + cellWidth, y + m_rowHeight);

        ExtentName(graphics, text, cellWidth - listWidth, entryStyle);
        CZTBookPageText::Draw(graphics, viewInfo, text, cell, entryStyle, false);
        CZTBookPageText::DrawPageNumbers(graphics, viewInfo, list, cell, entryStyle);

        if (links && !ids.empty()) {
            if (IHLinkFactory *factory = g_fnCreateIHLinkFactory()) {
                CDRect area = cell;
                area.right -= listWidth;
                for (std::size_t n = 0; n < ids.size(); ++n) {
                    area.right += CZTBookPageText::LineWidth(pieces[n], entryStyle);
                    factory->AddSubChartLink(graphics, ids[n], GetPFDRect(graphics, area));
                    area.left = area.right;
                }
                factory->Destroy();
            }
        }
    }
}

} // namespace kvx
