#include "Widgora/Pickers/LineStylePicker.h"

#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtGui/QPainter>

#include <vector>

namespace kvx {

using namespace nmZTUI::Popup;

namespace {

/// The default text for -1, centred, embossed when `picker` is disabled; else the base's.
void drawStyleText(QWidget &picker, QPainter &painter, const QRect &rect, const QString &text)
{
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (!picker.isEnabled()) {
        painter.setPen(picker.palette().color(QPalette::Light));
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(picker.palette().color(QPalette::Dark));
    } else {
        painter.setPen(picker.palette().color(QPalette::ButtonText));
    }
    painter.drawText(rect, flags, text);
}

template <class Picker> CValueListPopup *openList(const Picker *picker)
{
    for (QObject *child : picker->children())
        if (auto *popup = dynamic_cast<CValueListPopup *>(child); popup && popup->isVisible())
            return popup;
    return nullptr;
}

/// Opens the list of `rows` under `windowRect` for `picker`, choosing through `choose`.
template <class Picker, class Choose>
void popList(Picker *picker, std::vector<SStyleRow> rows, std::int64_t current,
             const QRect &windowRect, Choose choose)
{
    int currentRow = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].value == current)
            currentRow = i;
    auto *popup = new CValueListPopup(rows, currentRow, picker);
    popup->Chosen = [choose, rows](int row) { choose(std::int32_t(rows[std::size_t(row)].value)); };
    popup->Cancelled = [picker, current] { picker->handleSelEndCancel(std::uintptr_t(current)); };
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1), windowRect.width());
}

} // namespace

CXBorderStylePicker::CXBorderStylePicker(bool flag, QWidget *parent)
    : CZTBasePicker(parent)
    , m_flag(flag)
{}

CXBorderStylePicker::~CXBorderStylePicker() = default;

unsigned CXBorderStylePicker::GetStringID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::BorderStyles(), m_style);
    return row ? row->string : unsigned(-1);
}

unsigned CXBorderStylePicker::GetIconID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::BorderStyles(), m_style);
    return row ? row->icon : unsigned(-1);
}

CValueListPopup *CXBorderStylePicker::OpenPopup() const
{
    return openList(this);
}

void CXBorderStylePicker::SetBorderStyle(std::int32_t style)
{
    m_style = style;
    handleSelEndOK(std::uintptr_t(style));
}

void CXBorderStylePicker::doPopup(const QRect &windowRect)
{
    const auto table = CStyleTables::BorderStyles();
    popList(this, std::vector<SStyleRow>(table.begin(), table.end()), m_style, windowRect,
            [this](std::int32_t style) { SetBorderStyle(style); });
}

void CXBorderStylePicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
}

void CXBorderStylePicker::drawWindowText(QPainter &painter, const QRect &rect)
{
    if (m_style == -1)
        drawStyleText(*this, painter, rect, m_defaultText);
    else
        CZTBasePicker::drawWindowText(painter, rect);
}

CXLineStylePicker::CXLineStylePicker(QWidget *parent)
    : CZTBasePicker(parent)
{}

CXLineStylePicker::~CXLineStylePicker() = default;

unsigned CXLineStylePicker::GetStringID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::LineStyles(), m_style);
    return row ? row->string : unsigned(-1);
}

unsigned CXLineStylePicker::GetIconID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::LineStyles(), m_style);
    return row ? row->icon : unsigned(-1);
}

CValueListPopup *CXLineStylePicker::OpenPopup() const
{
    return openList(this);
}

void CXLineStylePicker::SetLineStyle(std::int32_t style)
{
    m_style = style;
    handleSelEndOK(std::uintptr_t(style));
}

void CXLineStylePicker::doPopup(const QRect &windowRect)
{
    const auto table = CStyleTables::LineStyles();
    std::vector<SStyleRow> rows(table.begin() + (m_noLine ? 0 : 1), table.end());
    popList(this, std::move(rows), m_style, windowRect,
            [this](std::int32_t style) { SetLineStyle(style); });
}

void CXLineStylePicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
}

void CXLineStylePicker::drawWindowText(QPainter &painter, const QRect &rect)
{
    if (m_style == -1)
        drawStyleText(*this, painter, rect, m_defaultText);
    else
        CZTBasePicker::drawWindowText(painter, rect);
}

void DDX_BorderStyle(bool save, CXBorderStylePicker &picker, std::int32_t &value)
{
    if (save)
        value = picker.getBorderStyle();
    else
        picker.setBorderStyle(value);
}

void DDX_LineStyle(bool save, CXLineStylePicker &picker, std::int32_t &value)
{
    if (save)
        value = picker.getLineStyle();
    else
        picker.setLineStyle(value);
}

} // namespace kvx
