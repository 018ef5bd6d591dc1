#pragma once
// CTreePrintPage: one printed page of the sub-chart tree's text: the lines it covers, drawn one
// under the other, each 18 screen pixels high in Arial of three quarters of that, scaled to the
// printer that prints and no character taken as a prefix ("&" prints as itself). The pages are
// cut by the height of the page of that same printer, so no line is lost on another printer's
// page.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

class QPainter;

namespace kvx {

class CTreePrintPage
{
public:
    /// A line's height in screen pixels.
    static constexpr int kLineHeight = 18;

    CTreePrintPage(const QStringList *lines, int first, int last, int screenResolution)
        : m_lines(lines)
        , m_first(first)
        , m_last(last)
        , m_screenResolution(screenResolution > 0 ? screenResolution : 96)
    {}

    /// The pages of `count` lines on pages `height` screen pixels high: (first, last) of each.
    /// A page takes lines while they fit (the one that fills it exactly too). When not even one
    /// line fits no page is made, and the lines are not all placed.
    static std::vector<std::pair<int, int>> CutPages(int count, int height);
    /// The text lines of the tree's text: each tab four spaces, empty lines left out.
    static QStringList LinesOf(const QString &text);

    /// Draws the page with `painter` on a printer of `printerResolution` pixels to the inch
    /// whose printable width is `pageWidth` printer pixels; false for a page that is not set.
    bool Print(QPainter &painter, int printerResolution, int pageWidth);

    int First() const { return m_first; }
    int Last() const { return m_last; }
    double Scale() const { return m_scale; }

private:
    const QStringList *m_lines;
    int m_first = -1;
    int m_last = -1;
    double m_scale = 1.0;
    int m_topOffset = 0;
    int m_leftOffset = 0;
    int m_screenResolution = 96;
};

} // namespace kvx
