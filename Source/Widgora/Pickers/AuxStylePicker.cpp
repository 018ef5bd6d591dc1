#include "Widgora/Pickers/AuxStylePicker.h"

#include "Widgora/Pickers/PickerPictures.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtGui/QPainter>

#include <vector>

namespace kvx {

using namespace nmZTUI::Popup;

CAuxStylePicker::CAuxStylePicker(QWidget *parent)
    : CZTBasePicker(parent)
{}

CAuxStylePicker::~CAuxStylePicker() = default;

QRect CAuxStylePicker::PictureRect(const QRect &face)
{
    const int height = face.height() - 2;
    if (height <= 0)
        return {};
    return QRect(face.left() + 1, face.top(), int(height * CPickerPictures::kPathRatio), height);
}

CValueListPopup *CAuxStylePicker::OpenPopup() const
{
    for (QObject *child : children())
        if (auto *popup = dynamic_cast<CValueListPopup *>(child); popup && popup->isVisible())
            return popup;
    return nullptr;
}

void CAuxStylePicker::SetStyle(nmAux::EPath path)
{
    m_path = path;
    handleSelEndOK(std::uintptr_t(path));
}

void CAuxStylePicker::doPopup(const QRect &windowRect)
{
    const auto table = CStyleTables::PathStyles();
    std::vector<SStyleRow> rows(table.begin(), table.end());
    int current = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].value == m_path)
            current = i;
    auto *popup = new CValueListPopup(rows, current, this);
    popup->SetPictureSize(20);
    popup->PictureOf = [](const SStyleRow &row, int size) {
        // The path's picture scaled into the square of the row.
        const QPixmap path = CPickerPictures::PathPicture(std::int32_t(row.value), size);
        return path.isNull() ? path : path.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    popup->Chosen = [this, rows](int row) { SetStyle(nmAux::EPath(rows[std::size_t(row)].value)); };
    popup->Cancelled = [this] { handleSelEndCancel(std::uintptr_t(m_path)); };
    popup->Popup(windowRect.bottomLeft() + QPoint(0, 1), windowRect.width());
}

void CAuxStylePicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(isEnabled() ? QPalette::Base : QPalette::Button));
    const QRect picture = PictureRect(rect);
    const QPixmap path = CPickerPictures::PathPicture(m_path, picture.height());
    if (path.isNull())
        return;
    painter.drawPixmap(picture, path);
    QRect text = rect;
    text.setLeft(picture.right() + 1 + 2);
    painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(CStyleTables::PathDescription(m_path), Qt::ElideRight,
                                              std::max(0, text.width())));
}

void DDX_AuxStyle(bool save, CAuxStylePicker &picker, nmAux::EPath &value)
{
    if (save)
        value = picker.getPathStyle();
    else
        picker.setPathStyle(value);
}

} // namespace kvx
