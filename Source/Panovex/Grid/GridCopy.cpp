#include "Panovex/Grid/GridCopy.h"

#include "Panovex/Grid/GridModel.h"

#include <algorithm>

namespace kvx {

QString CGridCopy::Text(const CZTGridModel &model, const std::vector<QRect> &areas,
                        bool withHeader, int firstColumn, int firstRow, bool wholeRange)
{
    int left = 0, top = 0, right = -1, bottom = -1;
    bool everything = true;
    if (!areas.empty()) {
        left = areas.front().left();
        top = areas.front().top();
        right = areas.front().right();
        bottom = areas.front().bottom();
        for (const QRect &area : areas) {
            left = std::min(left, area.left());
            top = std::min(top, area.top());
            right = std::max(right, area.right());
            bottom = std::max(bottom, area.bottom());
        }
        everything = wholeRange;
    } else {
        left = std::max(firstColumn, 0);
        top = std::max(firstRow, 0);
        right = model.columnCount() - 1;
        bottom = model.rowCount() - 1;
    }
    right = std::min(right, model.columnCount() - 1);
    bottom = std::min(bottom, model.rowCount() - 1);
    if (right < left || bottom < top)
        return QString();

    const int width = right - left + 1;
    std::vector<char> used(static_cast<std::size_t>(width), 0);
    std::vector<char> taken(static_cast<std::size_t>(width), 1);
    QString body;
    QString line;
    for (int row = top; row <= bottom; ++row) {
        if (!everything) {
            std::fill(taken.begin(), taken.end(), 0);
            for (const QRect &area : areas) {
                if (row < area.top() || row > area.bottom())
                    continue;
                const int from = std::max(area.left(), left) - left;
                const int to = std::min(area.right(), right) - left;
                for (int i = from; i <= to; ++i)
                    taken[static_cast<std::size_t>(i)] = 1;
            }
        }
        line.clear();
        int fields = 0;
        int further = 0; // TABs owed for the further columns of the last joined cell
        bool anyCell = false;
        for (int column = left; column <= right;) {
            if (!taken[static_cast<std::size_t>(column - left)]) {
                ++column;
                continue;
            }
            const CZTGridCell *cell = model.Cell(column, row);
            if (!cell && fields == 0) {
                ++column;
                continue;
            }
            int span = 1;
            if (cell && cell->joinColumns >= 2 && cell->joinRows >= 1)
                span = std::min(cell->joinColumns, right - column + 1);
            if (fields > 0)
                line += QString(1 + further, QLatin1Char('\t'));
            further = span - 1;
            if (cell) {
                anyCell = true;
                QString text = cell->text;
                text.replace(QLatin1String("\r\n"), QLatin1String(" "));
                line += text;
                for (int i = 0; i < span; ++i)
                    used[static_cast<std::size_t>(column - left + i)] = 1;
            }
            ++fields;
            column += span;
        }
        if (!anyCell)
            continue;
        body += line;
        body += QLatin1String("\r\n");
    }

    if (!withHeader)
        return body;
    QString header;
    for (int column = left; column <= right; ++column) {
        if (!used[static_cast<std::size_t>(column - left)])
            continue;
        if (column != left)
            header += QLatin1Char('\t');
        const CZTGridModel::CHeaderCell *cell = model.HeaderCell(column);
        header += cell ? cell->text : QStringLiteral(" ");
    }
    header += QLatin1String("\r\n");
    return header + body;
}

} // namespace kvx
