#include "Panovex/Lists/CustomDecoratedListCtrl.h"

#include "Panovex/Lists/CustomDecoratedListCtrlHeader.h"
#include "Panovex/Lists/ListDecorModel.h"

#include <QtGui/QPainter>

namespace kvx {

CCustomDecoratedListCtrl::CCustomDecoratedListCtrl(CListDecorModel *model, bool ownsModel,
                                                   QWidget *parent)
    : CCustomDrawListCtrl(parent)
    , m_header(new CCustomDecoratedListCtrlHeader(this))
    , m_model(model)
    , m_ownsModel(ownsModel)
{
    setHeader(m_header);
}

CCustomDecoratedListCtrl::~CCustomDecoratedListCtrl()
{
    DeleteDecorModel();
}

void CCustomDecoratedListCtrl::SetDecorModel(CListDecorModel *model, bool ownsModel)
{
    DeleteDecorModel();
    m_model = model;
    m_ownsModel = ownsModel;
}

void CCustomDecoratedListCtrl::DeleteDecorModel()
{
    if (m_ownsModel && m_model) {
        delete m_model;
        m_model = nullptr;
    }
}

bool CCustomDecoratedListCtrl::IsDraw()
{
    return m_model && m_model->m_paintBackground;
}

bool CCustomDecoratedListCtrl::OnDraw(QPainter *dc, const QRect &rect)
{
    if (dc && m_model) {
        const std::uint32_t value = m_model->m_background;
        dc->fillRect(
            rect, QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)));
    }
    return false;
}

const CListDecorSet *CCustomDecoratedListCtrl::decorFor(int item, int subItem) const
{
    if (!m_model || item < 0 || subItem < 0)
        return nullptr;
    const auto row = [&]() -> const CListDecorSet * {
        const auto &rows = m_model->RowDecors();
        return std::size_t(item) < rows.size() ? rows[std::size_t(item)].get() : nullptr;
    };
    const auto column = [&]() -> const CListDecorSet * {
        const auto &columns = m_model->ColumnDecors();
        return std::size_t(subItem) < columns.size() ? columns[std::size_t(subItem)].get()
                                                     : nullptr;
    };
    if (m_model->m_rowsFirst) {
        if (const CListDecorSet *decor = row())
            return decor;
        return column();
    }
    if (const CListDecorSet *decor = column())
        return decor;
    return row();
}

const QFont *CCustomDecoratedListCtrl::FontForSubItem(int item, int subItem, unsigned, long)
{
    const CListDecorSet *decor = decorFor(item, subItem);
    return decor ? decor->m_font : nullptr;
}

std::uint32_t CCustomDecoratedListCtrl::FgColorForSubItem(int item, int subItem, unsigned, long)
{
    const CListDecorSet *decor = decorFor(item, subItem);
    return decor ? decor->m_text : GetTextColor();
}

std::uint32_t CCustomDecoratedListCtrl::BkColorForSubItem(int item, int subItem, unsigned, long)
{
    const CListDecorSet *decor = decorFor(item, subItem);
    return decor ? decor->m_background : GetTextBkColor();
}

void CCustomDecoratedListCtrl::captionChanged(int column, const QString &caption)
{
    zt::platform::LogFontW font;
    if (!nsCodePageFonts::FillCodePageLogFont(font, nsCodePageFonts::CodePagesOf(caption)))
        return;
    if (font.lfCharSet != 0) {
        const std::uint32_t mask = nsCodePageFonts::CodePagesOf(caption);
        m_header->InsertCodePageFont(mask, font, false);
        m_header->SetItemCodePage(column, mask);
    } else {
        // Only this column's caption changed: the other columns keep their masks.
        m_header->DropItemCodePage(column);
    }
}

int CCustomDecoratedListCtrl::InsertColumn(int column, const QString &caption)
{
    const int at = CCustomDrawListCtrl::InsertColumn(column, caption);
    if (at < 0)
        return at;
    // The columns from there moved right; their masks go with them.
    m_header->OpenItemCodePage(at);
    if (!caption.isNull())
        captionChanged(at, caption);
    return at;
}

bool CCustomDecoratedListCtrl::SetColumnCaption(int column, const QString &caption)
{
    if (!caption.isNull())
        captionChanged(column, caption);
    return CCustomDrawListCtrl::SetColumnCaption(column, caption);
}

bool CCustomDecoratedListCtrl::DeleteColumn(int column)
{
    m_header->RemItemCodePage(column);
    return CCustomDrawListCtrl::DeleteColumn(column);
}

} // namespace kvx
