// Plain text laid out in lines on a device context with its selected font: the line count a
// text needs in a width, the text drawn line by line in one of three directions, and one line
// drawn with its shadow.

#include "Tessarin/Painting/ChartTextOut.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Drawing/TextOutDc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kvx {

namespace {

/// The paragraphs of a text: split at each CR or LF, a LF right after the separator skipped.
/// `endsWithSeparator` tells whether an empty last line follows.
std::vector<QString> multiTextParagraphs(const QString &text, bool &endsWithSeparator)
{
    std::vector<QString> out;
    endsWithSeparator = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        out.push_back(text.mid(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
        if (start >= text.size())
            endsWithSeparator = true;
    }
    if (start < text.size() || out.empty())
        out.push_back(text.mid(start));
    return out;
}

bool multiTextPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 32 && u <= 47 && u != 34 && u != 39) || (u >= 58 && u <= 63);
}

bool multiTextFits(const CTextOutDc &dc, const QString &s, qsizetype n, int width)
{
    return dc.GetTextExtent(s.left(n)).cx <= width;
}

/// Style 0: the most leading characters that fit (0 when the first alone does not).
int multiTextFitCount(const CTextOutDc &dc, const QString &s, int width)
{
    if (multiTextFits(dc, s, s.size(), width))
        return int(s.size());
    qsizetype low = 0;
    qsizetype high = s.size();
    while (low + 1 < high) {
        const qsizetype mid = (low + high) / 2;
        if (multiTextFits(dc, s, mid, width))
            low = mid;
        else
            high = mid;
    }
    return int(low);
}

int multiTextBreak(const CTextOutDc &dc, const QString &s, int width, int style)
{
    if (style == 0)
        return multiTextFitCount(dc, s, width);
    int last = -1;
    for (qsizetype j = 0; j < s.size(); ++j) {
        const bool space = s[j] == u' ';
        if (style == 1 ? !space : !multiTextPunctuation(s[j]))
            continue;
        const qsizetype keep = space ? j : j + 1;
        if (!multiTextFits(dc, s, keep, width))
            return last >= 0 ? last : multiTextFitCount(dc, s, width);
        last = int(keep);
    }
    return last >= 0 ? last : multiTextFitCount(dc, s, width);
}

QString multiTextTrimEnd(QString s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1].isSpace())
        --end;
    s.truncate(end);
    return s;
}

QString multiTextTrimStart(const QString &s)
{
    qsizetype start = 0;
    while (start < s.size() && s[start].isSpace())
        ++start;
    return s.mid(start);
}

/// Leading spaces dropped while the text is wider than `along`.
void multiTextDropLeading(const CTextOutDc &dc, QString &s, int along)
{
    while (!s.isEmpty() && s.front() == u' ' && dc.GetTextExtent(s).cx > along)
        s.remove(0, 1);
}

/// Where a line starts in `r` for the alignment; may set the context's alignment.
zt::platform::Point multiTextOrigin(CTextOutDc &dc, const zt::platform::Rect &r,
                                    std::uint32_t align, int h, int direction)
{
    zt::platform::Point p{r.left, r.top};
    if (direction == 1)
        p = {r.right, r.top};
    else if (direction == 2)
        p = {r.left, r.bottom};
    if ((align & TA_CENTER) == TA_CENTER) {
        if (direction == 0)
            p.x = (r.left + r.right) / 2;
        else
            p.y = (r.top + r.bottom) / 2;
    } else if (align & TA_RIGHT) {
        if (direction == 0)
            p.x = r.right;
        else if (direction == 1)
            p.y = r.bottom;
        else
            p.y = r.top;
    }
    if ((align & TA_BASELINE) == TA_BASELINE) {
        if (h == 0)
            h = dc.GetTextExtent(QStringLiteral("0")).cy;
        const int across = direction == 0 ? int(r.height()) : int(r.width());
        if (h < across) {
            const int shift = (across - h) / 2;
            if (direction == 0)
                p.y += shift;
            else if (direction == 1)
                p.x -= shift;
            else
                p.x += shift;
        }
        dc.SetTextAlign(align & ~TA_BASELINE);
    } else if (align & TA_BOTTOM) {
        if (direction == 0)
            p.y = r.bottom;
        else if (direction == 1)
            p.x = r.left;
        else
            p.x = r.right;
    }
    return p;
}

zt::platform::Rect multiTextIntersect(const zt::platform::Rect &a, const zt::platform::Rect &b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

int multiTextRound(double v)
{
    return int(std::lround(v)); // halves away from zero
}

} // namespace

int CChartTextOut::GetCountString(CTextOutDc *dc, const QString &text, int width, int truncateStyle)
{
    if (!dc)
        return 0;
    const int style = truncateStyle == 3 ? 2 : truncateStyle;
    bool endsWithSeparator = false;
    int count = 0;
    for (QString paragraph : multiTextParagraphs(text, endsWithSeparator)) {
        paragraph = paragraph.trimmed();
        for (;;) {
            if (dc->GetTextExtent(paragraph).cx <= width) {
                ++count;
                break;
            }
            const int at = multiTextBreak(*dc, paragraph, width, style);
            if (at <= 0)
                break; // not even one character fits: the paragraph is not counted
            ++count;
            paragraph = multiTextTrimStart(paragraph.mid(at));
        }
    }
    return endsWithSeparator ? count + 1 : count;
}

void CChartTextOut::DrawWithShadow(CTextOutDc *dc, const zt::platform::Point &origin,
                                   const zt::platform::Rect &clipRect, const QString &text,
                                   const CShadowStyle *shadow, const CDSize *offset, bool clip)
{
    if (!dc)
        return;
    zt::gfx::GdiDc &gdi = dc->Dc();
    int level = 0;
    if (clip) {
        level = gdi.saveDc();
        gdi.intersectClipRect(clipRect);
    }
    if (shadow && shadow->m_style != ssNone) {
        const int dx = offset ? multiTextRound(offset->cx) : 0;
        const int dy = offset ? multiTextRound(offset->cy) : 0;
        const int n = std::max(std::abs(dx), std::abs(dy));
        const std::uint32_t old = dc->SetTextColor(shadow->m_color);
        const auto copyAt = [&](int ox, int oy) {
            const zt::platform::Rect moved{clipRect.left + ox, clipRect.top + oy,
                                           clipRect.right + ox, clipRect.bottom + oy};
            dc->ExtTextOut({origin.x + ox, origin.y + oy}, &moved, text);
        };
        const auto steps = [&](int sign) {
            for (int i = 1; i <= n; ++i)
                copyAt(sign * (i * dx / n), sign * (i * dy / n));
        };
        switch (shadow->m_style) {
        case ssCont:
            steps(1);
            break;
        case ssRaised:
            steps(1);
            dc->SetTextColor(shadow->m_highlight);
            steps(-1);
            break;
        case ssSunken:
            dc->SetTextColor(shadow->m_highlight);
            steps(1);
            dc->SetTextColor(shadow->m_color);
            steps(-1);
            break;
        default:
            copyAt(dx, dy);
            break;
        }
        dc->SetTextColor(old);
    }
    dc->ExtTextOut(origin, &clipRect, text);
    if (clip)
        gdi.restoreDc(level);
}

void CChartTextOut::DrawMultiText(CTextOutDc *dc, const QString &text, zt::platform::Rect &rect,
                                  unsigned align, int direction, int truncateStyle,
                                  const CShadowStyle *shadow, const CDSize *offset, bool clip)
{
    if (!dc)
        return;
    if (align == unsigned(-1))
        align = TA_LEFT;
    const std::uint32_t oldAlign = dc->SetTextAlign(align);
    const int h = dc->GetTextExtent(QStringLiteral("0")).cy;
    const int along = direction == 0 ? int(rect.width()) : int(rect.height());
    const int across = direction == 0 ? int(rect.height()) : int(rect.width());
    const int slack = h / 3;

    if (across < 2 * h - slack || truncateStyle == 3) {
        qsizetype end = 0;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        QString line = text.left(end);
        if (dc->GetTextExtent(line).cx > along) {
            line = multiTextTrimEnd(line);
            multiTextDropLeading(*dc, line, along);
        }
        const zt::platform::Point origin = multiTextOrigin(*dc, rect, align, h, direction);
        DrawWithShadow(dc, origin, rect, line, shadow, offset, clip);
        dc->SetTextAlign(oldAlign);
        return;
    }

    const bool centred = (align & TA_BASELINE) == TA_BASELINE;
    const bool bottom = !centred && (align & TA_BOTTOM);
    if (centred || bottom) {
        const int block = GetCountString(dc, text, along, truncateStyle) * h;
        if (block < across) {
            if (centred) {
                const int shift = (across - block) / 2;
                if (direction == 0)
                    rect.top += shift;
                else if (direction == 1)
                    rect.right -= shift;
                else
                    rect.left += shift;
            } else if (direction == 0) {
                rect.top = rect.bottom - block;
            } else if (direction == 1) {
                rect.right = rect.left + block;
            } else {
                rect.left = rect.right - block;
            }
        }
    }
    zt::platform::Rect line = rect;
    if (direction == 0)
        line.bottom = line.top + h;
    else if (direction == 1)
        line.left = line.right - h;
    else
        line.right = line.left + h;
    const auto inside = [&] {
        return direction == 0   ? line.bottom <= rect.bottom + slack
               : direction == 1 ? line.left >= rect.left - slack
                                : line.right <= rect.right + slack;
    };
    const auto advance = [&] {
        const int dx = direction == 1 ? -h : direction == 2 ? h : 0;
        const int dy = direction == 0 ? h : 0;
        line = {line.left + dx, line.top + dy, line.right + dx, line.bottom + dy};
    };
    const auto drawLine = [&](const QString &piece, bool plain) {
        const zt::platform::Rect r = multiTextIntersect(line, rect);
        const zt::platform::Point origin = multiTextOrigin(*dc, r, align, h, direction);
        if (!plain) {
            DrawWithShadow(dc, origin, r, piece, shadow, offset, false);
            return;
        }
        zt::gfx::GdiDc &gdi = dc->Dc();
        const int level = gdi.saveDc();
        gdi.intersectClipRect(r);
        dc->ExtTextOut(origin, &r, piece);
        gdi.restoreDc(level);
    };

    bool ignored = false;
    for (QString paragraph : multiTextParagraphs(text, ignored)) {
        if (!inside())
            break;
        paragraph = multiTextTrimEnd(paragraph);
        multiTextDropLeading(*dc, paragraph, along);
        for (;;) {
            if (!inside())
                break;
            if (dc->GetTextExtent(paragraph).cx <= along) {
                drawLine(paragraph, false);
                advance();
                break;
            }
            const int at =
                multiTextBreak(*dc, paragraph, along, truncateStyle == 3 ? 2 : truncateStyle);
            const int keep = std::max(at, 1);
            drawLine(multiTextTrimEnd(paragraph.left(keep)), at < 1);
            advance();
            paragraph = multiTextTrimStart(paragraph.mid(keep));
            if (paragraph.isEmpty())
                break;
        }
    }
    dc->SetTextAlign(oldAlign);
}

} // namespace kvx
