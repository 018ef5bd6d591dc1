#pragma once

// CZTContent: the table of contents of a book: a line per part with a dot leader and its
// page number (or its running number when the contents is the book's only page source).

#include "Tessarin/Pages/ZTPrintElem.h"

namespace kvx {

class CZTContent : public CZTPrintElem
{
public:
    /// Lays the contents out at once, so that its page count is known.
    explicit CZTContent(const CDataInterfaceHolder &holder);

    int GetType() override { return zteContentsPage; }
    EPageType GetPageType() override { return eptContents; }
    QString GetName() override;
    /// Draws the page of the contents the book view is drawing; nothing without view
    /// information or a book view.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

    /// Measures the line heights and brings the rows per page and the page count up to date.
    void Layout();

    int GetRowsPerPage() const { return m_rowsPerPage; }
    double GetLineHeight() const { return m_lineHeight; }
    double GetSubLineHeight() const { return m_subLineHeight; }

private:
    /// The rows of `height` inches at the larger line height, less half a row; at least 1.
    int RowsIn(double height) const;

    double m_lineHeight = 0.0;
    double m_subLineHeight = 0.0;
    int m_rowsPerPage = 0;
};

} // namespace kvx
