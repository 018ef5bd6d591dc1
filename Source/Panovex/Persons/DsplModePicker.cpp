#include "Panovex/Persons/DsplModePicker.h"

#include "Panovex/Persons/ISubjectMenuPicker.h"
#include "Panovex/Resources/PanovexResources.h"
#include "ImageHelper/ResLoader.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>

namespace kvx {

CDsplModePicker::CDsplModePicker(QWidget *parent)
    : CXBasePicker(parent)
{
}

CDsplModePicker::~CDsplModePicker() = default;

void CDsplModePicker::doPopup(const QRect &)
{
    if (auto *picker = dynamic_cast<ISubjectMenuPicker *>(parentWidget()))
        picker->ShowMenu();
    handleSelEndOK(0);
}

// The system window colour: the background of text and lists.
void CDsplModePicker::drawBkgnd(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, palette().color(QPalette::Base));
}

void CDsplModePicker::drawSample(QPainter &painter, const QRect &rect)
{
    // Loaded for each painting and dropped afterwards, as the module's current language may
    // have changed in between.
    const QIcon icon = loadPanovexIcon(zt::ResName(kIcon));
    if (icon.isNull())
        return;
    const QPixmap picture = icon.pixmap(QSize(kIconSize, kIconSize));
    painter.drawPixmap(QRect(rect.left() + 1, rect.top(), kIconSize, kIconSize), picture);
}

void CDsplModePicker::getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour)
{
    CXBasePicker::getWndTxt(text, textRect, rect, colour);
    text.clear();
}

} // namespace kvx
