#pragma once

// CAddressEditCtrl: the recipient field of the mail dialogs. Plain addresses are held as
// text, each followed by "; "; a chart recipient (a person, position or group) is one object
// character drawn with its title underlined (CAddressTextObject), which selects, moves and
// deletes as one. The field turns its content into address bits through its creator, puts
// address lists on the clipboard as its own format beside their text, reads them back, and
// tells its size sink when the height it asks for changes, capped at four lines.
//
// The address format ("application/x-zt-mail-address") is a 32-bit little-endian version
// word 1 followed by the creator's records of the bits.

#include "Smorvale/Model/IAddrBit.h"

#include <QtCore/QRect>
#include <QtCore/QStringList>

#include <cstdint>
#include <QtWidgets/QTextEdit>

class QMimeData;

namespace kvx::MailAddress {

class CAddressTextObject;
class IAddrCreator;
class IDataReciver;

/// Whether `character` separates two addresses: ";", "," (as users paste address lists) and
/// every character that ends a line (CR, LF, VT, FF, NEL, the line and paragraph separators),
/// so that no address holds a line break.
bool IsAddressSeparator(QChar character);

/// Cuts `text` at every separator, trims the spaces at both ends of each piece, removes the
/// object placeholder character and appends each non-empty piece to `addresses`; false only
/// when an argument is missing.
bool SplitAddressText(const QString *text, QStringList *addresses);

class CAddressEditCtrl : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr const char *kAddressMimeType = "application/x-zt-mail-address";
    /// The first word of every buffer the field writes; a reader compares its first byte.
    static constexpr std::uint32_t kDataVersion = 1;
    /// The most lines the field asks room for.
    static constexpr int kMaxRequestedLines = 4;

    /// Either may be null; neither is owned.
    CAddressEditCtrl(IDataReciver *sizeSink, IAddrCreator *creator, QWidget *parent = nullptr);
    ~CAddressEditCtrl() override;

    void SetSizeSink(IDataReciver *sink) { m_sizeSink = sink; }
    void SetCreator(IAddrCreator *creator) { m_creator = creator; }

    /// Appends the bits of the whole content, in text order (the caller owns them).
    bool CollectAddresses(AddrBitList *bits) const;
    /// Empties the field and inserts each bit in order; true.
    bool FillAddresses(const AddrBitList &bits);
    /// Inserts one entry at the caret, in place of the selection.
    void InsertAddress(const IAddrBit *bit);
    void ClearAddresses();

    /// The buffer of the entries between `from` and `to` into `buffer` of `length` bytes (null:
    /// only the size); the bytes written or needed, -1 without a creator, without a range or
    /// with a buffer shorter than 5 bytes.
    long WriteAddressData(unsigned char *buffer, long length, int from, int to) const;
    /// Inserts the entries of an address buffer at the caret; false (nothing inserted) for a
    /// buffer shorter than 5 bytes, of another version, without a creator or unreadable.
    bool ReadAddressData(const QByteArray &buffer);

    /// The height the content asks for (at most four lines) and its rectangle.
    const QRect &RequestedRect() const { return m_requestedRect; }
    int RequestedHeight() const { return m_requestedRect.height(); }
    /// The display text of the entry at `position` (empty for a plain character).
    QString DisplayTextAt(int position) const;

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    /// Collects the entries between `from` and `to`: the plain text between the objects is
    /// split into plain addresses, each object gives a clone of its bit.
    void collectRange(int from, int to, AddrBitList *bits) const;
    void collectText(const QString &text, AddrBitList *bits) const;
    /// The text form of `bits`: each address followed by "; ".
    static QString textForm(const AddrBitList &bits);
    bool insertAddressObject(const IAddrBit &bit);
    void updateRequestedRect();

    IDataReciver *m_sizeSink;
    IAddrCreator *m_creator;
    CAddressTextObject *m_objects;
    QRect m_requestedRect;
    qulonglong m_nextSerial = 1;
    bool m_measuring = false;
};

} // namespace kvx::MailAddress
