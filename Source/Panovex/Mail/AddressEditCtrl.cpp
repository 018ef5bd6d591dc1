#include "Panovex/Mail/AddressEditCtrl.h"

#include "Panovex/Mail/AddressTextObject.h"
#include "Smorvale/Model/IAddrCreator.h"
#include "Smorvale/Model/IDataReciver.h"

#include <QtCore/QMimeData>
#include <QtCore/QtEndian>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <vector>

namespace kvx::MailAddress {

namespace {

constexpr QChar addressEditPlaceholder = QChar(0xFFFC);
const QString addressEditSeparator = QStringLiteral("; ");

QString addressEditTrimSpaces(const QString &piece)
{
    qsizetype first = 0;
    qsizetype last = piece.size();
    while (first < last && piece.at(first) == u' ')
        ++first;
    while (last > first && piece.at(last - 1) == u' ')
        --last;
    return piece.mid(first, last - first);
}

} // namespace

bool IsAddressSeparator(QChar character)
{
    switch (character.unicode()) {
    case u';':
    case u',':
    // Every character that ends a line: no address may hold one, or it would end the mail
    // header that names it.
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool SplitAddressText(const QString *text, QStringList *addresses)
{
    if (!text || !addresses)
        return false;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text->size(); ++at) {
        if (at < text->size() && !IsAddressSeparator(text->at(at)))
            continue;
        QString piece = addressEditTrimSpaces(text->mid(start, at - start));
        piece.remove(addressEditPlaceholder);
        piece = addressEditTrimSpaces(piece);
        if (!piece.isEmpty())
            addresses->append(piece);
        start = at + 1;
    }
    return true;
}

CAddressEditCtrl::CAddressEditCtrl(IDataReciver *sizeSink, IAddrCreator *creator,
                                   QWidget *parent)
    : QTextEdit(parent), m_sizeSink(sizeSink), m_creator(creator),
      m_objects(new CAddressTextObject(this))
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    document()->documentLayout()->registerHandler(CAddressTextObject::kObjectType, m_objects);
    // The layout is made lazily; a change of content lays the document out at once, so that
    // the height asked for is known as soon as the text is.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, [this] { updateRequestedRect(); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { updateRequestedRect(); });
    // An entry is drawn selected while the selection covers it.
    connect(this, &QTextEdit::selectionChanged, this, [this] { viewport()->update(); });
}

CAddressEditCtrl::~CAddressEditCtrl()
{
    m_sizeSink = nullptr;
}

QString CAddressEditCtrl::DisplayTextAt(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(position);
    if (!cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor))
        return {};
    // The format after a one-character selection is the selected character's.
    return CAddressTextObject::DisplayOf(cursor.charFormat());
}

void CAddressEditCtrl::collectText(const QString &text, AddrBitList *bits) const
{
    if (!m_creator || text.isEmpty())
        return;
    QStringList addresses;
    SplitAddressText(&text, &addresses);
    if (!addresses.isEmpty())
        m_creator->AddressFromArray(&addresses, bits);
}

void CAddressEditCtrl::collectRange(int from, int to, AddrBitList *bits) const
{
    if (from > to)
        std::swap(from, to);
    QString pending;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.position() >= to)
            break;
        if (block.position() + block.length() <= from)
            continue;
        if (block != document()->begin() && block.position() > from)
            pending += QChar::ParagraphSeparator;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (const IAddrBit *bit = CAddressTextObject::BitOf(format)) {
                collectText(pending, bits);
                pending.clear();
                // Each character of an object fragment is one entry of the same bit.
                for (int at = start; at < end; ++at)
                    bits->push_back(bit->Clone());
            } else {
                pending += fragment.text().mid(start - fragment.position(), end - start);
            }
        }
    }
    collectText(pending, bits);
}

bool CAddressEditCtrl::CollectAddresses(AddrBitList *bits) const
{
    if (!bits)
        return false;
    collectRange(0, document()->characterCount() - 1, bits);
    return true;
}

bool CAddressEditCtrl::FillAddresses(const AddrBitList &bits)
{
    ClearAddresses();
    for (const IAddrBit *bit : bits)
        InsertAddress(bit);
    return true;
}

void CAddressEditCtrl::ClearAddresses()
{
    clear();
}

void CAddressEditCtrl::InsertAddress(const IAddrBit *bit)
{
    if (!bit)
        return;
    QTextCursor cursor = textCursor();
    if (bit->IsPlain()) {
        QString address;
        bit->GetAddressString(address);
        cursor.insertText(address + addressEditSeparator, QTextCharFormat());
    } else {
        if (!insertAddressObject(*bit))
            return;
        cursor = textCursor();
        cursor.insertText(addressEditSeparator, QTextCharFormat());
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool CAddressEditCtrl::insertAddressObject(const IAddrBit &bit)
{
    QString display;
    if (bit.GetAddressTitle(display) && display.isEmpty())
        bit.GetAddressString(display);
    if (display.isEmpty())
        return false;
    IAddrBit *clone = bit.Clone();
    if (!clone)
        return false;
    QTextCharFormat format;
    format.setObjectType(CAddressTextObject::kObjectType);
    format.setProperty(CAddressTextObject::kBitProperty,
                       QVariant::fromValue(AddrBitHolder(clone)));
    format.setProperty(CAddressTextObject::kDisplayProperty, display);
    // A serial of its own keeps two neighbouring entries apart as two fragments.
    format.setProperty(CAddressTextObject::kSerialProperty, m_nextSerial++);
    QTextCursor cursor = textCursor();
    cursor.insertText(QString(addressEditPlaceholder), format);
    setTextCursor(cursor);
    return true;
}

long CAddressEditCtrl::WriteAddressData(unsigned char *buffer, long length, int from,
                                        int to) const
{
    if (!m_creator || from == to)
        return -1;
    if (buffer && length < 5)
        return -1;
    AddrBitList bits;
    collectRange(from, to, &bits);
    long written = -1;
    if (buffer) {
        qToLittleEndian<quint32>(kDataVersion, buffer);
        written = m_creator->WriteToBuffer(buffer + 4, length - 4, bits);
    } else {
        written = m_creator->WriteToBuffer(nullptr, 0, bits);
    }
    DeleteAddrBits(bits);
    return written < 0 ? -1 : written + 4;
}

bool CAddressEditCtrl::ReadAddressData(const QByteArray &buffer)
{
    // The version word and at least one byte of records.
    if (buffer.size() < 5 || static_cast<unsigned char>(buffer.at(0)) != kDataVersion ||
        !m_creator)
        return false;
    AddrBitList bits;
    const auto *bytes = reinterpret_cast<const unsigned char *>(buffer.constData());
    if (!m_creator->CreateFromBuffer(bytes + 4, static_cast<long>(buffer.size() - 4), &bits)) {
        DeleteAddrBits(bits);
        return false;
    }
    for (const IAddrBit *bit : bits)
        InsertAddress(bit);
    DeleteAddrBits(bits);
    return true;
}

QString CAddressEditCtrl::textForm(const AddrBitList &bits)
{
    QString text;
    for (const IAddrBit *bit : bits) {
        QString address;
        if (bit->GetAddressString(address))
            text += address + addressEditSeparator;
    }
    return text;
}

QMimeData *CAddressEditCtrl::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    const long size = WriteAddressData(nullptr, 0, from, to);
    if (size < 5)
        return QTextEdit::createMimeDataFromSelection();
    QByteArray buffer(size, '\0');
    auto *bytes = reinterpret_cast<unsigned char *>(buffer.data());
    if (WriteAddressData(bytes, size, from, to) != size)
        return QTextEdit::createMimeDataFromSelection();
    AddrBitList bits;
    collectRange(from, to, &bits);
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kAddressMimeType), buffer);
    data->setText(textForm(bits));
    DeleteAddrBits(bits);
    return data;
}

bool CAddressEditCtrl::canInsertFromMimeData(const QMimeData *source) const
{
    return source &&
           (source->hasFormat(QString::fromLatin1(kAddressMimeType)) || source->hasText());
}

void CAddressEditCtrl::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    const QString format = QString::fromLatin1(kAddressMimeType);
    if (source->hasFormat(format)) {
        ReadAddressData(source->data(format));
        return;
    }
    if (source->hasText()) {
        const QString text = source->text();
        if (!text.isEmpty())
            textCursor().insertText(text, QTextCharFormat());
        ensureCursorVisible();
    }
    // Anything else (pictures, rich text without a text form) is not taken.
}

void CAddressEditCtrl::updateRequestedRect()
{
    if (m_measuring)
        return;
    m_measuring = true;
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    layout->documentSize();
    m_measuring = false;
    std::vector<qreal> lineTops;
    qreal bottom = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines)
            continue;
        const qreal top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            lineTops.push_back(top + line.y());
            bottom = top + line.y() + line.height();
        }
    }
    int height = qCeil(bottom);
    if (lineTops.size() > std::size_t(kMaxRequestedLines))
        height = qCeil(lineTops[kMaxRequestedLines]);
    const QRect requested(0, 0, viewport()->width(), height);
    if (requested.height() == m_requestedRect.height()) {
        m_requestedRect = requested;
        return;
    }
    m_requestedRect = requested;
    if (m_sizeSink)
        m_sizeSink->OnAddressSizeChanged();
}

} // namespace kvx::MailAddress
