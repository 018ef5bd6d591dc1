#pragma once
// A publishing run with book pages and the view that prints the book, for the tests of the
// page sources (cover, index, contents, headers and footers) and their golden scenes. The run
// answers the texts, entries and styles it was given and counts how each index entry was
// fetched; the view answers page numbers from a table.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTBookView.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kvx::test {

inline CTextStyle BookText(const char *face, int points, int weight = 400,
                           std::uint8_t alignment = 0)
{
    CTextStyle style(CTextStyle::AllMembers);
    style.SetFaceName(QString::fromLatin1(face));
    style.m_font.lfHeight = -points;
    style.m_font.lfWeight = weight;
    style.m_alignment = alignment;
    return style;
}

class CBookPubData : public IZTPubAdvancedDataInterface
{
public:
    struct SEntry
    {
        QString text;
        std::vector<std::int64_t> subCharts;
    };
    struct SLine
    {
        int kind = 1;
        QString text;
        int level = 1;
        std::vector<std::int64_t> subCharts;
    };

    // The paper and its margins (inches).
    CDSize paper{8.5, 11.0};
    CDRect margins{1.0, 1.0, 1.0, 1.0};
    CDRect minMargins{0.25, 0.25, 0.25, 0.25};
    EIPTarget target = iptPrinter;
    CBackground background; ///< transparent unless a test gives one

    CTextStyle titleStyle = BookText("Arial", 16, 700, CTextStyle::alignCenter);
    CTextStyle entryStyle = BookText("Arial", 10);
    CTextStyle subStyle = BookText("Arial", 9);
    CTextStyle coverStyles[3] = {BookText("Arial", 28, 700, CTextStyle::alignCenter | 0x18),
                                 BookText("Arial", 12, 400, CTextStyle::alignCenter),
                                 BookText("Arial", 10, 400, CTextStyle::alignRight | 0x08)};
    QString coverTexts[3];
    QString coverPicture;
    QString headerFooter[7];
    QString indexTitle = QStringLiteral("Index");
    QString contentTitle = QStringLiteral("Contents");
    std::vector<SEntry> entries;
    int indexColumns = 3;
    bool byColumns = false;
    std::vector<SLine> lines;
    int indentMode = 0;

    // What the pages asked.
    int fullFetches = 0;
    int textFetches = 0;
    std::vector<int> fullFetched;
    std::vector<std::pair<int, int>> askedPages; ///< page and pages of each band text asked

    EIPTarget GetTarget() override { return target; }
    bool IsNoPageBackground() override { return false; }
    double GetSubChartScale(std::int64_t, const CDSize &) override { return 1.0; }
    bool LoadPrintInfo(CZTPrintInfo &info) override
    {
        info.m_paperSize = paper;
        info.m_margins = margins;
        info.m_minMargins = minMargins;
        return true;
    }
    void GetTitleTextStyle(CTextStyle &style) override { style = titleStyle; }
    void GetPageBackground(CBackground &out, QString &) override { out = background; }
    QString GetHeaderFooterText(int position, int page, int pages, std::int64_t id) override
    {
        askedPages.push_back({page, pages});
        if (position < 0 || position > 6 || headerFooter[position].isEmpty())
            return {};
        QString text = headerFooter[position];
        text.replace(QStringLiteral("<page>"), QString::number(page));
        text.replace(QStringLiteral("<pages>"), QString::number(pages));
        if (id >= 0)
            text.replace(QStringLiteral("<id>"), QString::number(id));
        return text;
    }
    /// A sub-chart's own band text: "Own <id>" at the positions given in subChartOwn.
    QString GetSubChartHeaderFooterText(std::int64_t id, int position, int, int) override
    {
        return position >= 0 && position <= 6 && subChartOwn[position]
                   ? QStringLiteral("Own %1").arg(id)
                   : QString();
    }
    bool subChartOwn[7] = {};
    void GetCoverTextStyle(CTextStyle &style, int variant) override
    {
        style = coverStyles[variant >= 0 && variant < 3 ? variant : 0];
    }
    void GetCoverTexts(QString &title, QString &upper, QString &lower) override
    {
        title = coverTexts[0];
        upper = coverTexts[1];
        lower = coverTexts[2];
    }
    QString GetCoverPicture() override { return coverPicture; }
    QString GetIndexTitle() override { return indexTitle; }
    QString GetContentTitle() override { return contentTitle; }
    void GetIndexTextStyle(CTextStyle &style) override { style = entryStyle; }
    int GetIndexCount() override { return int(entries.size()); }
    void GetIndexEntry(int index, QString &text, std::vector<std::int64_t> &ids,
                       bool textOnly) override
    {
        const SEntry &entry = entries.at(std::size_t(index));
        text = entry.text;
        if (textOnly) {
            ++textFetches;
            return;
        }
        ++fullFetches;
        fullFetched.push_back(index);
        ids = entry.subCharts;
    }
    int GetIndexColumnsCount() override { return indexColumns; }
    bool IsIndexByColumns() override { return byColumns; }
    void GetContentTextStyle(CTextStyle &style) override { style = entryStyle; }
    void GetContentSubTextStyle(CTextStyle &style) override { style = subStyle; }
    int GetContentCount() override { return int(lines.size()); }
    int GetContentRecType(int index) override { return lines.at(std::size_t(index)).kind; }
    QString GetContentText(int index) override { return lines.at(std::size_t(index)).text; }
    int GetContentLevel(int index) override { return lines.at(std::size_t(index)).level; }
    void GetContentSubCharts(int index, std::vector<std::int64_t> &ids) override
    {
        ids = lines.at(std::size_t(index)).subCharts;
    }
    int GetContentIndentMode() override { return indentMode; }
};

/// The view printing a book: the page being drawn and the pages of sub-charts and parts.
class CBookView : public IZTBookView
{
public:
    int pageNumber = 0;
    int pageCount = 1;
    int elementPage = 0;
    int renderObjects = 3;
    std::map<std::int64_t, int> subChartPages;
    std::map<int, int> typePages;

    int GetPageNumber() override { return pageNumber; }
    int GetPageCount() override { return pageCount; }
    int GetElementPage() override { return elementPage; }
    int GetRenderObjects() override { return renderObjects; }
    int GetPageNumberBySubChartID(std::int64_t id, bool) override
    {
        const auto found = subChartPages.find(id);
        return found == subChartPages.end() ? 0 : found->second;
    }
    int GetPageNumberByType(int kind, bool) override
    {
        const auto found = typePages.find(kind);
        return found == typePages.end() ? 0 : found->second;
    }
};

// ---- reading what a page drew


/// A text the page drew and its layout rectangle in inches.
struct SDrawn
{
    QString text;
    CDRect rect;
};

inline std::vector<SDrawn> drawnTexts(const zt::gfx::RecordingCanvas &canvas)
{
    static const QRegularExpression pattern(
        QStringLiteral("^drawText \"(.*)\" font\\(.*\\) \\[([-\\d.e]+),([-\\d.e]+) "
                       "([-\\d.e]+)x([-\\d.e]+)\\]"));
    std::vector<SDrawn> out;
    for (const QString &line : canvas.log()) {
        const auto match = pattern.match(line);
        if (!match.hasMatch())
            continue;
        const double x = match.captured(2).toDouble() / 72.0, y = match.captured(3).toDouble() / 72.0;
        out.push_back({match.captured(1),
                       {x, y, x + match.captured(4).toDouble() / 72.0,
                        y + match.captured(5).toDouble() / 72.0}});
    }
    return out;
}

inline const SDrawn *findDrawn(const std::vector<SDrawn> &drawn, const QString &start)
{
    for (const SDrawn &d : drawn)
        if (d.text.startsWith(start))
            return &d;
    return nullptr;
}

inline void drawPage(zt::gfx::RecordingCanvas &canvas, CZTPrintElem &page, CBookView &view,
              bool metafile = false)
{
    CViewInfo info;
    info.m_printing = true;
    info.m_dcMetafile = metafile;
    info.SetBookView(&view);
    page.InitGraphics(canvas, nullptr, &info);
    page.Render(&canvas, &info);
}


} // namespace kvx::test
