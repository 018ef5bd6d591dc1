#include "Widgora/Pickers/ShadowPickers.h"

#include "Widgora/Pickers/PickerPictures.h"
#include "Widgora/Pickers/ShadowSamples.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtGui/QPainter>

#include <vector>

namespace kvx {

using namespace nmZTUI::Popup;

namespace {

constexpr int kBoxGallery = 10;

CValueListPopup *openShadowList(const QWidget *picker)
{
    for (QObject *child : picker->children())
        if (auto *popup = dynamic_cast<CValueListPopup *>(child); popup && popup->isVisible())
            return popup;
    return nullptr;
}

int rowOfValue(const std::vector<SStyleRow> &rows, std::int64_t value)
{
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].value == value)
            return i;
    return -1;
}

void fillShadowFace(QWidget &picker, QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, picker.palette().color(picker.isEnabled() ? QPalette::Base : QPalette::Button));
}

} // namespace

QRect CXBoxShadowPicker::ShadowSampleRect(const QRect &face)
{
    return QRect(QPoint(face.left() + 1, face.top() - 1), QPoint(face.left() + 17, face.bottom() + 1));
}

CXBoxShadowPicker::CXBoxShadowPicker(EXProperty kind, QWidget *parent)
    : CZTBasePicker(parent)
{
    SetShadowType(kind);
}

CXBoxShadowPicker::~CXBoxShadowPicker() = default;

void CXBoxShadowPicker::SetShadowType(EXProperty kind)
{
    if (const int gallery = CStyleTables::ShadowKind(kind))
        m_kind = gallery;
}

unsigned CXBoxShadowPicker::GetStringID() const
{
    // The name comes from the full table, whatever the gallery.
    const SStyleRow *row = CStyleTables::Find(CStyleTables::BoxShadows(kBoxGallery), m_style);
    return row ? row->string : unsigned(-1);
}

void CXBoxShadowPicker::setBoxShadow(std::int32_t style)
{
    m_style = style;
    repaint();
}

CValueListPopup *CXBoxShadowPicker::OpenPopup() const
{
    return openShadowList(this);
}

void CXBoxShadowPicker::onEvShdwSelected(std::int32_t style)
{
    m_style = style;
    handleSelEndOK(std::uintptr_t(style));
}

void CXBoxShadowPicker::onEvNoShdwSelected()
{
    onEvShdwSelected(0);
}

void CXBoxShadowPicker::onEvShdwHitCancel(std::int32_t style)
{
    m_style = style;
    handleSelEndCancel(std::uintptr_t(style));
}

void CXBoxShadowPicker::onEvSelChangeNoShdw()
{
    handleSelChange(0);
}

void CXBoxShadowPicker::onEvSelChangeShdw(std::int32_t style)
{
    handleSelChange(std::uintptr_t(style));
}

void CXBoxShadowPicker::doPopup(const QRect &windowRect)
{
    const auto table = CStyleTables::BoxShadows(m_kind);
    std::vector<SStyleRow> rows(table.begin(), table.end());
    auto *popup = new CValueListPopup(rows, rowOfValue(rows, m_style), this);
    const int kind = m_kind;
    popup->SetPictureSize(24);
    popup->PictureOf = [kind](const SStyleRow &row, int size) {
        return CShadowSamples::Picture(std::int32_t(row.value), kind, size);
    };
    popup->HotChanged = [this, rows](int row) {
        if (row < 0 || row >= int(rows.size()))
            return;
        if (rows[std::size_t(row)].value == 0)
            onEvSelChangeNoShdw();
        else
            onEvSelChangeShdw(std::int32_t(rows[std::size_t(row)].value));
    };
    popup->Chosen = [this, rows](int row) {
        const std::int32_t style = std::int32_t(rows[std::size_t(row)].value);
        if (style == 0)
            onEvNoShdwSelected();
        else
            onEvShdwSelected(style);
    };
    const std::int32_t initial = m_style;
    popup->Cancelled = [this, initial] { onEvShdwHitCancel(initial); };
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1), windowRect.width());
}

void CXBoxShadowPicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    fillShadowFace(*this, painter, rect);
}

void CXBoxShadowPicker::drawSample(QPainter &painter, const QRect &rect)
{
    if (m_style == -1)
        return;
    const QRect cell = ShadowSampleRect(rect);
    const int side = std::min(cell.width(), cell.height());
    CShadowSamples::Draw(painter, m_style,
                         QRect(cell.left(), cell.top() + (cell.height() - side) / 2, side, side), m_kind);
}

void CXBoxShadowPicker::getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour)
{
    CZTBasePicker::getWndTxt(text, textRect, rect, colour);
    textRect.setLeft(ShadowSampleRect(rect).right() + 2);
}

CXShdwDirPicker::CXShdwDirPicker(QWidget *parent)
    : CZTBasePicker(parent)
{}

CXShdwDirPicker::~CXShdwDirPicker() = default;

unsigned CXShdwDirPicker::GetStringID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::ShadowDirs(), m_direction);
    return row ? row->string : unsigned(-1);
}

unsigned CXShdwDirPicker::GetIconID() const
{
    const SStyleRow *row = CStyleTables::Find(CStyleTables::ShadowDirs(), m_direction);
    return row ? row->icon : unsigned(-1);
}

void CXShdwDirPicker::setShdwDir(std::int32_t direction)
{
    m_direction = direction;
    repaint();
}

CValueListPopup *CXShdwDirPicker::OpenPopup() const
{
    return openShadowList(this);
}

void CXShdwDirPicker::onEvShdwDirSelected(std::int32_t direction)
{
    m_direction = direction;
    handleSelEndOK(std::uintptr_t(direction));
}

void CXShdwDirPicker::onEvShdwDirHitCancel(std::int32_t direction)
{
    m_direction = direction;
    handleSelEndCancel(std::uintptr_t(direction));
}

void CXShdwDirPicker::onEvSelChangeShdwDir(std::int32_t direction)
{
    handleSelChange(std::uintptr_t(direction));
}

void CXShdwDirPicker::doPopup(const QRect &windowRect)
{
    const auto table = CStyleTables::ShadowDirs();
    std::vector<SStyleRow> rows(table.begin(), table.end());
    auto *popup = new CValueListPopup(rows, rowOfValue(rows, m_direction), this);
    popup->HotChanged = [this, rows](int row) {
        if (row >= 0 && row < int(rows.size()))
            onEvSelChangeShdwDir(std::int32_t(rows[std::size_t(row)].value));
    };
    popup->Chosen = [this, rows](int row) { onEvShdwDirSelected(std::int32_t(rows[std::size_t(row)].value)); };
    const std::int32_t initial = m_direction;
    popup->Cancelled = [this, initial] { onEvShdwDirHitCancel(initial); };
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1), windowRect.width());
}

void CXShdwDirPicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    fillShadowFace(*this, painter, rect);
}

void CXShdwDirPicker::drawSample(QPainter &painter, const QRect &rect)
{
    const unsigned id = GetIconID();
    if (id == unsigned(-1))
        return;
    const QRect cell = CXBoxShadowPicker::ShadowSampleRect(rect);
    painter.drawPixmap(QRect(QPoint(cell.left(), cell.top() + (cell.height() - 16) / 2), QSize(16, 16)),
                       CPickerPictures::Picture(id, 16));
}

void DDX_BoxShadow(bool save, CXBoxShadowPicker &picker, std::int32_t &value)
{
    if (save)
        value = picker.getBoxShadow();
    else
        picker.setBoxShadow(value);
}

void DDX_ShdwDir(bool save, CXShdwDirPicker &picker, std::int32_t &value)
{
    if (save)
        value = picker.getShdwDir();
    else
        picker.setShdwDir(value);
}

} // namespace kvx
