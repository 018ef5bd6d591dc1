#pragma once

// CAddressTextObject: how an address field draws a chart recipient. Such an entry is one
// object character of the field's document whose format holds the entry's address bit (a
// clone of its own) and its display text; it is drawn underlined in the field's font, in the
// highlight colours while the field's selection covers it.

#include "Smorvale/Model/IAddrBit.h"

#include <QtCore/QObject>
#include <QtGui/QTextObjectInterface>

#include <memory>

class QTextEdit;

namespace kvx::MailAddress {

class CAddressTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    /// The object type of the entries in a field's document.
    static constexpr int kObjectType = QTextFormat::UserObject + 0x2A;
    /// The format properties of an entry: its bit and its display text.
    static constexpr int kBitProperty = QTextFormat::UserProperty + 0x2A;
    static constexpr int kDisplayProperty = QTextFormat::UserProperty + 0x2B;
    static constexpr int kSerialProperty = QTextFormat::UserProperty + 0x2C;

    explicit CAddressTextObject(QTextEdit *field);

    QSizeF intrinsicSize(QTextDocument *document, int positionInDocument,
                         const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                    int positionInDocument, const QTextFormat &format) override;

    /// The font an entry is drawn in: the field's, underlined.
    QFont EntryFont(const QTextFormat &format) const;
    /// The bit an entry's format holds (null for another character).
    static const IAddrBit *BitOf(const QTextFormat &format);
    static QString DisplayOf(const QTextFormat &format);

private:
    QTextEdit *m_field;
};

/// The shared holder of an entry's bit inside a character format.
using AddrBitHolder = std::shared_ptr<const IAddrBit>;

} // namespace kvx::MailAddress

Q_DECLARE_METATYPE(kvx::MailAddress::AddrBitHolder)
