#pragma once

// IZTPubAdvancedDataInterface: what a chart asks of the publishing run it is drawn for (the
// publisher implements it): the target the pages go to, whether pages are drawn without their
// background, and the scale a published sub-chart is drawn at.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {

class CPageSettings;
class CZTPrintInfo;
class CTextStyle;
class CBackground;

/// Where a publishing run sends its pages, by the numbers the publishers and the stored
/// publishing settings use (2 print ... 9 online service); a picture and a metafile, which
/// no publisher names, take numbers of their own beyond them.
enum EIPTarget : int {
    iptNone = 0,
    iptPrinter = 2,
    iptWordProcessor = 3,
    iptPresentation = 4,
    iptViewerDocument = 5,
    iptHtml = 7,
    iptPdf = 8,
    iptOnlineService = 9,
    iptPicture = 10,
    iptMetafile = 11,
};

class IZTPubAdvancedDataInterface
{
public:
    // Its life. A run made by the publishing plug-in counts its holders' references and goes
    // when the last is released (it is made with one for its maker). A run its caller keeps
    // (on the stack, in a test) counts nothing: the bodies answer 1 and never destroy it.
    /// Adds a reference; answers the count now.
    virtual unsigned long AddRef() { return 1; }
    /// Gives a reference back; answers the count left (0: the run is gone).
    virtual unsigned long Release() { return 1; }
    /// Loads its content from the project again; `indexChanged` first marks its chart index
    /// as changed.
    virtual void Update(bool indexChanged) { (void)indexChanged; }

    virtual EIPTarget GetTarget() = 0;
    virtual bool IsNoPageBackground() = 0;
    /// The scale the sub-chart is drawn at to fit `available` (inches); expected positive.
    virtual double GetSubChartScale(std::int64_t subChartId, const CDSize &available) = 0;
    /// Whether every page of the publication has the one common page background.
    virtual bool GetUseSameBackground() { return false; }

    // What the layout of a published chart asks and records. A run that does not take part
    // answers no target kind (-1), loads no page grid and keeps no sizes.
    /// The publishing target kind: 2 printed pages (a paged target), 3 word processor, 4
    /// presentation, 5 viewer, 7 HTML, 8 PDF, 9 online service; -1 when not set.
    virtual int GetPublishTarget() { return -1; }
    /// Whether the publication's option `option` is switched off (1048: PDF pages are shown
    /// as pages and printing leaves comments to the page settings); none is by default.
    virtual bool IsPublishOptionOff(int option)
    {
        (void)option;
        return false;
    }
    /// Fills the pages across and down of the published document; false when it cannot.
    virtual bool LoadPrintInfo(CZTPrintInfo &info)
    {
        (void)info;
        return false;
    }
    /// Fills paper, margins and the page grid of a print run from the published document's
    /// settings (asked for printed pages, target kind 2).
    virtual void FillPrintInfo(CZTPrintInfo &info) { (void)info; }
    /// Whether the published document lies in landscape.
    virtual bool IsLandscape() { return false; }
    /// The published document's paper (inches); false, `size` untouched, when it has none.
    virtual bool GetPaperSize(CDSize &size)
    {
        (void)size;
        return false;
    }
    /// The published document's margins (inches); false, `margins` untouched, without.
    virtual bool GetMargins(CDRect &margins)
    {
        (void)margins;
        return false;
    }
    /// False when a chart is to be published on one page.
    virtual bool IsPageSplit() { return true; }
    /// The page settings the run keeps, or none.
    virtual const CPageSettings *GetPageSettings() { return nullptr; }
    /// Drops the kept page settings and keeps a copy of `settings` (none: keeps none).
    virtual void SetPageSettings(const CPageSettings *settings) { (void)settings; }
    /// Keeps the laid-out size of a sub-chart (inches) and its box ratio for the publication.
    virtual void RecordSubChartSize(std::int64_t subChartId, const CDSize &size, double boxRatio)
    {
        (void)subChartId;
        (void)size;
        (void)boxRatio;
    }

    // Book-mode pages: the book-layout option and the texts of the page's title, headers and
    // footers. The bodies are the answers of a run without book pages.
    /// Whether the run's book-layout option is on.
    virtual bool IsBookLayoutOption() { return false; }
    /// The rich text of slot `slot` (0 title, 1 to 3 left, centre, right header, 4 to 6 the
    /// footers) for the sub-chart, from source `source` (0 or 1: the run keeps two); empty for
    /// none.
    virtual QString GetHeaderFooterText(std::int64_t subChartId, int slot, int source)
    {
        (void)subChartId;
        (void)slot;
        (void)source;
        return {};
    }
    /// The text style the header and footer texts are measured with; false, `style`
    /// untouched, when the run keeps none.
    virtual bool GetHeaderFooterTextStyle(CTextStyle &style)
    {
        (void)style;
        return false;
    }

    // The generated pages of a book (cover, index, contents) and the page bands of every
    // page source. The bodies are the answers of a run without such pages: no texts, no
    // entries, styles and background left as given.
    /// The style of the index and contents titles and of the header, footer and title texts.
    virtual void GetTitleTextStyle(CTextStyle &style) { (void)style; }
    /// The page background and the name of its picture.
    virtual void GetPageBackground(CBackground &background, QString &name)
    {
        (void)background;
        (void)name;
    }
    /// The rich text of `position` (0 the page title, 1 to 3 header left, centre, right, 4 to
    /// 6 the footers) with its tags replaced for page `page` of `pages`; `subChartId` -1 for
    /// none.
    virtual QString GetHeaderFooterText(int position, int page, int pages,
                                        std::int64_t subChartId)
    {
        (void)position;
        (void)page;
        (void)pages;
        (void)subChartId;
        return {};
    }
    /// The same from the sub-chart's own header and footer settings.
    virtual QString GetSubChartHeaderFooterText(std::int64_t subChartId, int position, int page,
                                                int pages)
    {
        (void)subChartId;
        (void)position;
        (void)page;
        (void)pages;
        return {};
    }
    /// Variant 0 the cover title, 1 the upper cover text, 2 the lower one.
    virtual void GetCoverTextStyle(CTextStyle &style, int variant)
    {
        (void)style;
        (void)variant;
    }
    virtual void GetCoverTexts(QString &title, QString &upper, QString &lower)
    {
        (void)title;
        (void)upper;
        (void)lower;
    }
    /// The path of the cover picture; empty for none.
    virtual QString GetCoverPicture() { return {}; }
    virtual QString GetIndexTitle() { return {}; }
    virtual QString GetContentTitle() { return {}; }
    virtual void GetIndexTextStyle(CTextStyle &style) { (void)style; }
    virtual int GetIndexCount() { return 0; }
    /// The text of entry `index`; unless `textOnly`, `subCharts` gets the sub-charts the entry
    /// stands on.
    virtual void GetIndexEntry(int index, QString &text, std::vector<std::int64_t> &subCharts,
                               bool textOnly)
    {
        (void)index;
        (void)text;
        (void)subCharts;
        (void)textOnly;
    }
    /// The most columns the index may use.
    virtual int GetIndexColumnsCount() { return 1; }
    /// True: entries run down the columns; false: across the rows.
    virtual bool IsIndexByColumns() { return false; }
    virtual void GetContentTextStyle(CTextStyle &style) { (void)style; }
    virtual void GetContentSubTextStyle(CTextStyle &style) { (void)style; }
    virtual int GetContentCount() { return 0; }
    /// The line's kind: 1 a sub-chart, 2 and 3 lines without a page number, 4 the cover, 5
    /// the contents, 6 the index.
    virtual int GetContentRecType(int index)
    {
        (void)index;
        return 0;
    }
    virtual QString GetContentText(int index)
    {
        (void)index;
        return {};
    }
    virtual int GetContentLevel(int index)
    {
        (void)index;
        return 0;
    }
    virtual void GetContentSubCharts(int index, std::vector<std::int64_t> &subCharts)
    {
        (void)index;
        (void)subCharts;
    }
    /// 1 turns indentation by depth off.
    virtual int GetContentIndentMode() { return 0; }
    /// Whether the sub-chart is among the items chosen for publishing; a run that chooses
    /// none publishes every sub-chart.
    virtual bool IsSubchartPublished(std::int64_t subChartId)
    {
        (void)subChartId;
        return true;
    }
    // Chart files of a publication.
    /// Whether the item of the 64-bit id (a profile, report, directory, summary) is left out
    /// of the publication.
    virtual bool IsElementExcluded(std::int64_t id)
    {
        (void)id;
        return false;
    }
    /// The size (inches) the sub-chart takes in the published document; false, `size`
    /// untouched, when the run measures none.
    virtual bool MeasureSubChart(std::int64_t subChartId, CDSize &size)
    {
        (void)subChartId;
        (void)size;
        return false;
    }

protected:
    ~IZTPubAdvancedDataInterface() = default;
};

} // namespace kvx
