#pragma once
// ZT4::CLbl: a version 6 box layout read from a "boxLayout" element, offered as the position
// style whose layout the boxes that name it are drawn with. The header and footer take two
// label rows per grid row (its first and its second cell), the body one grid row per label
// row. In a body whose rows all hold as many label cells, consecutive cells share a grid
// column up to a cell that some row marks with a vertical line, and the lines marked between
// rows and columns are drawn as single black item borders; rows of different lengths give one
// column per label cell and no lines. A cell naming no field read adds nothing but still
// counts. A body cell that gives the rows its cell stands over ends its column as a line does,
// without drawing one; a cell of several rows is joined with the cells below it, up to the
// body's last row. A default made without an element makes no layout.
//
// A layout's read depends on its element alone (its attributes, its rows and cells and the
// fields they name): a layout whose element holds the same as one read before (the
// identifier apart), as the layouts a writer writes one for every box do, shares that
// layout's read and the project's copy it made, as boxes that name one layout do.

#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/XmlObject.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>

#include <vector>

namespace kvx {
class CL6Root;
}

namespace ZT4 {

class CLbl final : public CXml, public kvx::CL6PosStyleProp
{
public:
    /// The margins of a layout whose element gives none.
    static constexpr double defaultMargin = 1.0 / 36.0;
    /// The most body rows a cell read stands over.
    static constexpr int mostRows = 255;

    explicit CLbl(_xmlNode *element)
        : CXml(element)
    {}

    void Read(CReadContext &context) override;

private:
    ~CLbl() override = default;

    struct Boundary
    {
        int cellNumber;
        bool line;
    };
    /// What the layout's read depends on: the element's attributes but its identifier, and
    /// every node it holds, as their markup.
    static QByteArray contentOf(const CReadContext &context, _xmlNode *element);
    /// Reads the element, as no layout of the same content was read before.
    void readElement(CReadContext &context);
    void readSideRow(CReadContext &context, _xmlNode *row, int firstPart);
    void readBodyRow(CReadContext &context, _xmlNode *row);
    void readBodyCell(CReadContext &context, _xmlNode *cell);
    void collectBoundaries(CReadContext &context, const std::vector<_xmlNode *> &rows);
    void putField(CReadContext &context, _xmlNode *cell, int row, int column);
    void drawLines();
    /// Joins each cell read with a span of several rows with the cells below it.
    void joinCells();

    kvx::XPtr<kvx::CL6Root> m_root;
    int m_row = 0;
    int m_part = 0;
    int m_cellNumber = 0;
    int m_column = 0;
    std::vector<Boundary> m_boundaries; ///< descending cell numbers
    std::vector<int> m_columnLines;
    std::vector<int> m_rowLines;
    struct Join
    {
        int row;
        int column;
        int rows;
    };
    std::vector<Join> m_joins;
    bool m_uniform = true;
};

} // namespace ZT4
