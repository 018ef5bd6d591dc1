// CZTLabel: measuring a label's text, filling in its auto-text tags, and the alignment of a
// merged field pair.

#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/TextMeasurer.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Elements/ElementHost.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvx {

namespace {

/// The tags a label's text may name after "&[", in the order they are looked for.
struct CLabelTag
{
    const char16_t *name;
    EAutoTextTag tag;
};

constexpr CLabelTag kLabelTags[] = {
    {u"Page#]", attPageNumber},
    {u"Pages]", attPages},
    {u"Sub-chart#]", attSubchartNum},
    {u"Current Time]", attTime},
    {u"Today]", attToday},
    {u"Created]", attCreated},
    {u"Modified]", attModified},
    {u"Last Printed]", attLastPrinted},
    {u"Refreshed]", attRefreshed},
    {u"Author]", attAuthor},
    {u"Author E-mail]", attEMail},
    {u"File Name]", attFile},
    {u"Chart Name]", attChart},
    {u"Sub-chart Name]", attSubchart},
    {u"Group]", attGroup},
    {u"Path]", attPath},
    {u"Sub-chart Path]", attSubchartPath},
};

/// Passes of tag filling before the rest of a text is left as it is.
constexpr int kMaxTagPasses = 10;
/// Lines of the height texts are wrapped in (inches).
constexpr double kWrapHeightInches = 10000.0;
/// The bisection of the n-lines search stops at this width difference (inches).
constexpr double kLineSearchStop = 0.001;
/// Narrowing steps after the search, each to nine tenths.
constexpr int kNarrowSteps = 5;
/// How much larger texts measure in the chart's extended text mode.
constexpr double kExtTextFactor = 1.03;

QString trimmedBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

/// The bounds of a "0" in `font` and `format` (a label's side room and least height), as the
/// measurer answers them, kept for the last few fonts: every label asks one, mostly in the
/// same few fonts one after another, and each ask of the measurer is a lock and two lookups.
zt::gfx::RectF zeroBoundsOf(const zt::gfx::TextMeasurer &measurer, const zt::gfx::FontSpec &font,
                            const zt::gfx::TextFormat &format)
{
    struct SKept
    {
        const zt::gfx::TextMeasurer *measurer = nullptr;
        double dpiX = 0.0, dpiY = 0.0;
        zt::gfx::FontSpec font;
        zt::gfx::TextFormat format;
        zt::gfx::RectF zero;
    };
    thread_local std::array<SKept, 4> kept{};
    thread_local std::size_t next = 0;
    const double dpiX = measurer.dpiX(), dpiY = measurer.dpiY();
    for (const SKept &one : kept)
        if (one.measurer == &measurer && one.dpiX == dpiX && one.dpiY == dpiY &&
            one.font == font && one.format == format)
            return one.zero;
    SKept &slot = kept[next++ % kept.size()];
    slot = {&measurer, dpiX, dpiY, font, format,
            measurer.measure(QStringLiteral("0"), font, format).bounds};
    return slot.zero;
}

/// One wrapped measurement: the size in pixels and the lines filled.
struct CWrapFit
{
    double width = 0.0; ///< layout width in inches
    zt::gfx::RectF bounds;
    int lines = 1;
};

} // namespace

CDSize CZTLabel::GetTextSize(double available, const QString &text, const QString &label,
                             const CTextStyle &style, int &lines)
{
    zt::gfx::TextMeasurer &measurer = CTextDrawing::Measurer();
    const double dpiX = measurer.dpiX(), dpiY = measurer.dpiY();
    lines = 1;
    const zt::gfx::FontSpec font = CTextDrawing::GetFont(style, std::abs(style.m_font.lfHeight));
    const zt::gfx::TextFormat format =
        CTextDrawing::GetStringFormat(style, nullptr, true, -1, false);
    const zt::gfx::RectF zero = zeroBoundsOf(measurer, font, format);
    const double side = 0.4 * zero.width / dpiX;
    const double minHeight = zero.height / dpiY;

    double labelWidth = 0.0;
    m_labelSize = CDSize();
    if (!label.isEmpty()) {
        const zt::gfx::RectF b = measurer.measure(label + u' ', font, format).bounds;
        m_labelSize = CDSize(b.width / dpiX, b.height / dpiY);
        labelWidth = m_labelSize.cx;
    }
    const QString shown = trimmedBlanks(text);

    double width = 0.0, height = 0.0;
    if (style.m_wordWrap == 0) {
        const zt::gfx::RectF b = measurer.measure(shown, font, format).bounds;
        width = side + b.width / dpiX;
        height = b.height / dpiY;
    } else {
        auto fit = [&](double at) {
            const zt::gfx::TextMetrics m =
                measurer.measure(shown, font, format, at * dpiX, kWrapHeightInches * dpiY);
            return CWrapFit{at, m.bounds, std::max(m.lines, 1)};
        };
        double at = CTextDrawing::GetWordWidth(font, shown, &format) / dpiX + side;
        const double room = available - labelWidth;
        if (room > 0.0 && room >= at)
            at = room;
        CWrapFit current = fit(at);
        const int wanted = style.m_wordWrap;
        if (wanted > 1 && current.lines > wanted) {
            CWrapFit low = current;
            CWrapFit high = fit(current.width * (current.lines / wanted + 1));
            current = high;
            while (high.lines < wanted && wanted < low.lines &&
                   high.width - low.width > kLineSearchStop) {
                current = fit((low.width + high.width) / 2.0);
                if (current.lines > wanted)
                    low = current;
                else if (current.lines == wanted)
                    break;
                else
                    high = current;
            }
            for (int step = 0; step < kNarrowSteps; ++step) {
                const CWrapFit narrower = fit(double(float(current.width) * 0.9F));
                if (narrower.lines > wanted)
                    break;
                current = narrower;
            }
        }
        lines = current.lines;
        width = current.bounds.width / dpiX;
        height = current.bounds.height / dpiY;
    }
    width += labelWidth;
    if (IElementHost *chart = GetChart(); chart && chart->Flags().IsExtTextMode()) {
        width *= kExtTextFactor;
        height *= kExtTextFactor;
    }
    return {width, std::max(height, minHeight)};
}

void CZTLabel::GetLabelText(QString &text)
{
    for (int pass = 0; pass < kMaxTagPasses; ++pass) {
        const qsizetype mark = text.indexOf(QStringLiteral("&["));
        if (mark < 0)
            return;
        XChSubChart *subChart = GetChart() ? GetChart()->GetXSubChart() : nullptr;
        const QString prefix = text.left(mark);
        const QString rest = text.mid(mark + 2);
        const CLabelTag *found = nullptr;
        for (const CLabelTag &tag : kLabelTags) {
            if (rest.startsWith(QStringView(tag.name))) {
                found = &tag;
                break;
            }
        }
        if (!found) {
            text = prefix + rest;
            continue;
        }
        if ((found->tag == attSubchartNum || found->tag == attSubchart) && GetContentBox() &&
            GetContentBox()->IsDownDrill())
            subChart = GetContentBox()->GetChildSubChart();
        QString value;
        GetTagValue(found->tag, value, 0, subChart);
        text = prefix + value + rest.mid(QStringView(found->name).size());
    }
}

CDSize CZTLabel::GetItemSize(bool &wrapped, double width, ILayoutInfo *request)
{
    (void)request;
    CTextStyle style(0);
    GetTextStyle(style);
    if (style.m_wordWrap != 0 && GetContentBox())
        GetContentBox()->SetWrappedFields(true);
    QString text;
    if (kvxl6::ILSItem *item = GetLSItem6())
        item->GetCaption(text);
    GetLabelText(text);
    if (text.isEmpty())
        text = QStringLiteral("|");
    int lines = 1;
    m_textSize = GetTextSize(width, text, QString(), style, lines);
    m_size = m_textSize;

    m_shadowLead = m_shadowTrail = CDSize();
    CShadowStyle shadow(0);
    GetTextShadow(shadow);
    const CDRect plain(0.0, 0.0, m_textSize.cx, m_textSize.cy);
    CDRect reach = plain;
    if (CChartUnits::GetShadowRect(reach, shadow)) {
        m_shadowLead = CDSize(std::min(reach.left, 0.0), std::min(reach.top, 0.0));
        m_shadowTrail = CDSize(std::max(reach.right - plain.right, 0.0),
                               std::max(reach.bottom - plain.bottom, 0.0));
        m_size = CDSize(std::max(plain.right, reach.right) - std::min(plain.left, reach.left),
                        std::max(plain.bottom, reach.bottom) - std::min(plain.top, reach.top));
    }
    if (HasRightBorder())
        m_size.cx += GetRightBorderWidth() / 2.0;
    if (HasLeftBorder())
        m_size.cx += GetLeftBorderWidth() / 2.0;
    if (width > m_size.cx) {
        m_textSize.cx += width - m_size.cx;
        m_size.cx = width;
    }
    wrapped = lines > 1;
    return m_size;
}

void CZTLabel::Layout(ILayoutInfo *request, double width, bool &multiLine)
{
    (void)request;
    CTextStyle style(0);
    GetTextStyle(style);
    if (style.m_wordWrap != 0 && GetContentBox())
        GetContentBox()->SetWrappedFields(true);
    QString text;
    if (kvxl6::ILSItem *item = GetLSItem6())
        item->GetCaption(text);
    GetLabelText(text);
    if (text.isEmpty())
        text = QStringLiteral("|");
    int lines = 1;
    m_textSize = GetTextSize(width, text, QString(), style, lines);
    m_size = m_textSize;
    if (width > m_size.cx) {
        m_textSize.cx += width - m_size.cx;
        m_size.cx = width;
    }
    if (lines > 1)
        multiLine = true;
}

namespace {

/// The merged-pair alignment for an alignment byte: right for the cell's first item, left
/// for its last; `-1` when the element keeps its own.
int pairAlignment(CZTLabel &label)
{
    const bool first = label.IsLeftCellField(), last = label.IsRightCellField();
    CZTBoxLayoutInfo *info = label.GetBoxLayoutInfo();
    if (first == last || !info || !info->IsMergeFields())
        return -1;
    return first ? CTextStyle::alignRight : CTextStyle::alignLeft;
}

} // namespace

void CZTLabel::CorrectTextStyle(CTextStyle &style)
{
    const int align = pairAlignment(*this);
    if (align >= 0)
        style.m_alignment = std::uint8_t((style.m_alignment & ~CTextStyle::alignHorzMask) | align);
}

void CZTLabel::CorrectImageStyle(CZtImageStyle &style)
{
    const int align = pairAlignment(*this);
    if (align >= 0)
        style.m_alignment = std::uint8_t((style.m_alignment & ~CTextStyle::alignHorzMask) | align);
}

} // namespace kvx
