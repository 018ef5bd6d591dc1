#include "Panovex/Mail/AddressTextObject.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

namespace kvx::MailAddress {

CAddressTextObject::CAddressTextObject(QTextEdit *field) : QObject(field), m_field(field) {}

QFont CAddressTextObject::EntryFont(const QTextFormat &format) const
{
    QFont font = format.toCharFormat().font();
    if (m_field)
        font = font.resolve(m_field->document()->defaultFont());
    font.setUnderline(true);
    font.setWeight(QFont::Normal);
    return font;
}

const IAddrBit *CAddressTextObject::BitOf(const QTextFormat &format)
{
    if (format.objectType() != kObjectType)
        return nullptr;
    return format.property(kBitProperty).value<AddrBitHolder>().get();
}

QString CAddressTextObject::DisplayOf(const QTextFormat &format)
{
    return format.objectType() == kObjectType ? format.stringProperty(kDisplayProperty)
                                              : QString();
}

QSizeF CAddressTextObject::intrinsicSize(QTextDocument *, int, const QTextFormat &format)
{
    const QFontMetricsF metrics(EntryFont(format));
    return {metrics.horizontalAdvance(DisplayOf(format)), metrics.height()};
}

void CAddressTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *,
                                    int positionInDocument, const QTextFormat &format)
{
    bool selected = false;
    QPalette palette;
    if (m_field) {
        const QTextCursor cursor = m_field->textCursor();
        selected = cursor.hasSelection() && positionInDocument >= cursor.selectionStart() &&
                   positionInDocument < cursor.selectionEnd();
        palette = m_field->palette();
    }
    painter->save();
    if (selected) {
        painter->fillRect(rect, palette.brush(QPalette::Highlight));
        painter->setPen(palette.color(QPalette::HighlightedText));
    } else {
        painter->setPen(palette.color(QPalette::Text));
    }
    painter->setFont(EntryFont(format));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, DisplayOf(format));
    painter->restore();
}

} // namespace kvx::MailAddress
