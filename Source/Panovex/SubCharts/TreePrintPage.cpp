#include "Panovex/SubCharts/TreePrintPage.h"

#include <QtGui/QPainter>

#include <cmath>

namespace kvx {

std::vector<std::pair<int, int>> CTreePrintPage::CutPages(int count, int height)
{
    std::vector<std::pair<int, int>> pages;
    int next = 0;
    while (next < count) {
        int left = height;
        int last = next - 1;
        for (int line = next; line < count; ++line) {
            left -= kLineHeight;
            if (left < 0)
                break;
            last = line;
            if (left == 0)
                break;
        }
        if (last < next)
            break; // not even one line fits
        pages.emplace_back(next, last);
        next = last + 1;
    }
    return pages;
}

QStringList CTreePrintPage::LinesOf(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\t'), QStringLiteral("    "));
    return lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool CTreePrintPage::Print(QPainter &painter, int printerResolution, int pageWidth)
{
    if (!m_lines || m_first < 0 || m_last < m_first || printerResolution <= 0)
        return false;
    m_scale = double(printerResolution) / m_screenResolution;
    painter.save();
    painter.translate(-m_leftOffset * m_scale, -m_topOffset * m_scale);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(std::abs(std::trunc(13.5 * m_scale)))));
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferOutline);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 10));
    painter.setBackgroundMode(Qt::TransparentMode);
    const int lineHeight = int(std::trunc(kLineHeight * m_scale));
    for (int line = m_first; line <= m_last; ++line) {
        const int i = line - m_first;
        const int top = int(std::trunc(kLineHeight * i * m_scale));
        const QRect rect(0, top, pageWidth, lineHeight);
        const QString text = line < m_lines->size() ? m_lines->at(line) : QString();
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter.restore();
    return true;
}

} // namespace kvx
