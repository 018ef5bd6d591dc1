#include "Tessarin/Pages/ZTContent.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Services/HLinkFactory.h"
#include "Tessarin/Pages/ZTBookPageText.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTBookView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {

namespace {

// Kinds of contents lines.
constexpr int kLineSubChart = 1;
constexpr int kLineCover = 4;
constexpr int kLineContents = 5;
constexpr int kLineIndex = 6;

bool contentLineHasNoNumber(int kind)
{
    return kind == 2 || kind == 3;
}

QString contentLineText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

CZTContent::CZTContent(const CDataInterfaceHolder &holder)
    : CZTPrintElem(holder)
{
    Layout();
}

QString CZTContent::GetName()
{
    return tessarinString(IDS_TS_CONTENT);
}

int CZTContent::RowsIn(double height) const
{
    const double row = std::max(m_lineHeight, m_subLineHeight);
    if (!(row > 1e-6))
        return 1;
    const double rows = std::trunc((height - row * 0.5) / row);
    return rows >= 1.0 ? int(std::min(rows, 1e6)) : 1;
}

void CZTContent::Layout()
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!data)
        return;
    CDRect rect = GetPublishRect();
    CTextStyle top(CTextStyle::AllMembers), deeper(CTextStyle::AllMembers);
    data->GetContentTextStyle(top);
    data->GetContentSubTextStyle(deeper);
    m_lineHeight = CZTBookPageText::LineSize(QStringLiteral("|"), top).cy;
    m_subLineHeight = CZTBookPageText::LineSize(QStringLiteral("|"), deeper).cy;

    CTextStyle titleStyle(CTextStyle::AllMembers);
    data->GetTitleTextStyle(titleStyle);
    rect.top += MeasurePageTitle(data->GetContentTitle(), titleStyle, rect.right - rect.left);

    m_rowsPerPage = RowsIn(rect.bottom - rect.top);
    const int count = std::max(0, data->GetContentCount());
    const int pages = count / m_rowsPerPage + (count % m_rowsPerPage ? 1 : 0);
    SetPageCount(std::max(1, pages));
}

void CZTContent::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IZTBookView *view = viewInfo ? viewInfo->GetBookView() : nullptr;
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!view || !graphics || !data)
        return;
    const bool runningNumbers = view->GetRenderObjects() == 1;
    const int page = std::max(0, view->GetElementPage());
    CDRect rect = GetPublishRect();
    const double width = rect.right - rect.left;
    CTextStyle titleStyle(CTextStyle::AllMembers), top(CTextStyle::AllMembers),
        deeper(CTextStyle::AllMembers);
    data->GetTitleTextStyle(titleStyle);
    data->GetContentTextStyle(top);
    data->GetContentSubTextStyle(deeper);
    QString title = data->GetContentTitle();
    if (page > 0)
        title += QLatin1Char(' ') + tessarinString(IDS_TS_CONTINUED);

    rect.top += GetPbTitleGap();
    CZTBookPageText::Draw(graphics, viewInfo, title, rect, titleStyle, false);
    rect.top += GetPbTitleHeight() + GetPbTitleGap();

    const double row = std::max(m_lineHeight, m_subLineHeight);
    const long long rows = RowsIn(rect.bottom - rect.top);
    const long long first = page * rows;
    const long long last = std::min<long long>(data->GetContentCount() - 1, first + rows - 1);
    long long running = first + 1;
    const bool notPrinter = data->GetTarget() != iptPrinter;
    const bool noIndent = data->GetContentIndentMode() == 1;
    const bool links = IsEnableGDIComment(viewInfo);

    std::vector<std::int64_t> subCharts;
    for (long long i = first; i <= last; ++i) {
        const int line = int(i);
        const int kind = data->GetContentRecType(line);
        QString text = contentLineText(data->GetContentText(line));
        const int depth = data->GetContentLevel(line);
        const int d = depth > 1 ? depth - 1 : 0;
        const double indent = noIndent ? 0.0 : width * d / 40.0;
        const double inset = std::min(width / 20.0 + indent, width * 0.5);
        const double y = rect.top + double(i - first) * row;
        const CDRect lineRect(rect.left + inset, y, rect.right - width / 20.0, y + row);

        QString number;
        subCharts.clear();
        if (runningNumbers) {
            if (!contentLineHasNoNumber(kind))
                number = QString::number(running++);
        } else if (kind == kLineSubChart) {
            data->GetContentSubCharts(line, subCharts);
            for (std::size_t k = 0; k < subCharts.size(); ++k) {
                if (k)
                    number += QStringLiteral(", ");
                number += QString::number(view->GetPageNumberBySubChartID(subCharts[k], notPrinter));
            }
        } else if (kind == kLineCover || kind == kLineContents || kind == kLineIndex) {
            number = QString::number(view->GetPageNumberByType(kind, notPrinter));
        }

        const CTextStyle &style = d > 0 ? deeper : top;
        if (!number.isEmpty()) {
            const double numberWidth = CZTBookPageText::LineWidth(number, top);
            ExtentName(graphics, text, (lineRect.right - lineRect.left) - numberWidth, style);
        }
        CZTBookPageText::Draw(graphics, viewInfo, text, lineRect, style, false);
        if (number.isEmpty())
            continue;
        if (links) {
            if (kind == kLineSubChart && subCharts.empty())
                data->GetContentSubCharts(line, subCharts);
            const bool linked = (kind == kLineSubChart && !subCharts.empty()) ||
                                kind == kLineCover || kind == kLineContents || kind == kLineIndex;
            if (linked) {
                if (IHLinkFactory *factory = g_fnCreateIHLinkFactory()) {
                    const CDRect area = GetPFDRect(graphics, lineRect);
                    if (kind == kLineSubChart)
                        factory->AddSubChartLink(graphics, subCharts.front(), area);
                    else if (kind == kLineCover)
                        factory->AddTitleLink(graphics, area);
                    else if (kind == kLineContents)
                        factory->AddContentsLink(graphics, area);
                    else
                        factory->AddIndexLink(graphics, area);
                    factory->Destroy();
                }
            }
        }
        CZTBookPageText::DrawPageNumbers(graphics, viewInfo, number, lineRect, top);
    }
}

} // namespace kvx
