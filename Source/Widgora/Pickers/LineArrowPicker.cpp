#include "Widgora/Pickers/LineArrowPicker.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtGui/QPainter>

#include <vector>

namespace kvx {

using namespace nmZTUI::Popup;

CXLineArrowPicker::CXLineArrowPicker(bool reduced, QWidget *parent)
    : CZTBasePicker(parent)
    , m_reduced(reduced)
{}

CXLineArrowPicker::~CXLineArrowPicker() = default;

unsigned CXLineArrowPicker::GetStringID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::LineArrows(), m_arrows);
    return row ? row->string : unsigned(-1);
}

unsigned CXLineArrowPicker::GetIconID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::LineArrows(), m_arrows);
    return row ? row->icon : unsigned(-1);
}

CValueListPopup *CXLineArrowPicker::OpenPopup() const
{
    for (QObject *child : children())
        if (auto *popup = dynamic_cast<CValueListPopup *>(child); popup && popup->isVisible())
            return popup;
    return nullptr;
}

void CXLineArrowPicker::SetArrowStyle(std::int32_t arrows)
{
    m_arrows = arrows;
    handleSelEndOK(std::uintptr_t(arrows));
}

void CXLineArrowPicker::doPopup(const QRect &windowRect)
{
    const auto table = CStyleTables::LineArrows();
    std::vector<SStyleRow> rows(table.begin(), table.begin() + (m_reduced ? 4 : table.size()));
    int current = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].value == m_arrows)
            current = i;
    auto *popup = new CValueListPopup(rows, current, this);
    popup->Chosen = [this, rows](int row) { SetArrowStyle(std::int32_t(rows[std::size_t(row)].value)); };
    popup->Cancelled = [this] { handleSelEndCancel(std::uintptr_t(m_arrows)); };
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1), windowRect.width());
}

void CXLineArrowPicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
}

void DDX_LineArrow(bool save, CXLineArrowPicker &picker, CLineStyle &style)
{
    if (save) {
        if (!(style.m_members & (CLineStyle::mStartArrow | CLineStyle::mEndArrow)))
            return;
        std::int32_t begin = 0, end = 0;
        CStyleTables::ArrowKinds(picker.getLineArrow(), begin, end);
        if (begin < 0)
            return;
        style.m_startArrow.m_kind = begin;
        style.m_endArrow.m_kind = end;
        return;
    }
    const std::int32_t begin = style.m_startArrow.m_kind;
    const std::int32_t end = style.m_endArrow.m_kind;
    std::int32_t arrows = 0;
    for (std::int32_t value = 1; value <= 6; ++value) {
        std::int32_t b = 0, e = 0;
        CStyleTables::ArrowKinds(value, b, e);
        if (b == begin && e == end)
            arrows = value;
    }
    picker.setLineArrow(arrows);
}

} // namespace kvx
