#include "Widgora/Pickers/BoxShapePicker.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtGui/QPainter>

namespace kvx {

using namespace nmZTUI::Popup;

namespace {

/// Whether `shape` is an outline of the chart's (the library answers any other code with its
/// rectangle, which the face must not show for it).
bool knownShape(std::int32_t shape)
{
    return (shape >= 1 && shape <= CZTShape::GetShapesNumber()) || shape == bsRhombus;
}

} // namespace

CXBoxShapePicker::CXBoxShapePicker(QWidget *parent)
    : CZTBasePicker(parent)
{}

CXBoxShapePicker::~CXBoxShapePicker() = default;

std::vector<SStyleRow> CXBoxShapePicker::ShapeRows()
{
    std::vector<std::int32_t> codes;
    CZTShape::GetShapesArray(codes);
    std::vector<SStyleRow> rows;
    for (std::int32_t code : codes)
        rows.push_back(SStyleRow{code, unsigned(-1), unsigned(-1)});
    return rows;
}

QPixmap CXBoxShapePicker::ShapePicture(std::int32_t shape, int size)
{
    if (!knownShape(shape))
        return {};
    const QImage icon = CZTShape::GetIcon(shape, size, size, 0);
    return icon.isNull() ? QPixmap() : QPixmap::fromImage(icon);
}

QString CXBoxShapePicker::ShapeName(std::int32_t shape)
{
    QString name;
    return knownShape(shape) && CZTShape::GetShapeName(shape, name) ? name : QString();
}

void CXBoxShapePicker::AsShapeList(CValueListPopup &popup)
{
    popup.PictureOf = [](const SStyleRow &row, int size) {
        return ShapePicture(std::int32_t(row.value), size);
    };
    popup.NameOf = [](const SStyleRow &row) { return ShapeName(std::int32_t(row.value)); };
}

CValueListPopup *CXBoxShapePicker::OpenPopup() const
{
    for (QObject *child : children())
        if (auto *popup = dynamic_cast<CValueListPopup *>(child); popup && popup->isVisible())
            return popup;
    return nullptr;
}

void CXBoxShapePicker::SetShapeStyle(std::int32_t shape)
{
    m_shape = shape;
    handleSelEndOK(std::uintptr_t(shape));
}

void CXBoxShapePicker::doPopup(const QRect &windowRect)
{
    std::vector<SStyleRow> rows = ShapeRows();
    int current = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].value == m_shape)
            current = i;
    auto *popup = new CValueListPopup(rows, current, this);
    AsShapeList(*popup);
    popup->Chosen = [this, rows](int row) { SetShapeStyle(std::int32_t(rows[std::size_t(row)].value)); };
    popup->Cancelled = [this] { handleSelEndCancel(std::uintptr_t(m_shape)); };
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1), windowRect.width());
}

void CXBoxShapePicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
}

void CXBoxShapePicker::drawSample(QPainter &painter, const QRect &rect)
{
    const QPixmap icon = ShapePicture(m_shape, 16);
    if (!icon.isNull())
        painter.drawPixmap(QRect(SampleRect(rect).topLeft(), QSize(16, 16)), icon);
}

void CXBoxShapePicker::getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour)
{
    CZTBasePicker::getWndTxt(text, textRect, rect, colour);
    text = ShapeName(m_shape);
}

void DDX_BoxShape(bool save, CXBoxShapePicker &picker, std::int32_t &value)
{
    if (save)
        value = picker.getBoxShape();
    else
        picker.setBoxShape(value);
}

} // namespace kvx
