#pragma once
// What the mail tests and the address-buffer fuzzer share: address bits of every kind (a
// plain address, a person, a position, a group of a chart) and the address creator over them,
// which writes each bit as a tag-2 record and ends a list with tag 3:
//   tag 2 (u32), kind (u32), id (i64), address length (u32, UTF-16 units), address,
//   title length (u32), title; all little-endian.
// Reading never passes the length it is given and keeps only complete records. The creator
// counts the buffers it was asked to read, so that a test tells a refused buffer from one the
// creator found empty.

#include "Smorvale/Model/IAddrCreator.h"

#include <QtCore/QtEndian>

#include <cstdint>
#include <cstring>

namespace kvx::test::mail {

class CTestAddrBit final : public MailAddress::IAddrBit
{
public:
    CTestAddrBit(MailAddress::EAddrBitType kind, std::int64_t id, QString address,
                 QString title)
        : m_kind(kind), m_id(id), m_address(std::move(address)), m_title(std::move(title))
    {
    }
    static CTestAddrBit *Plain(const QString &address)
    {
        return new CTestAddrBit(MailAddress::abtPlain, 0, address, address);
    }

    IAddrBit *Clone() const override { return new CTestAddrBit(*this); }
    bool GetAddressString(QString &address) const override
    {
        address = m_address;
        return true;
    }
    bool GetAddressTitle(QString &title) const override
    {
        title = m_title;
        return true;
    }
    MailAddress::EAddrBitType GetAddrBitType() const override { return m_kind; }
    MailAddress::EAddrBitType GetOleBitType() const override
    {
        return m_kind == MailAddress::abtPlain ? MailAddress::abtPlain : m_kind;
    }
    std::int64_t Id() const { return m_id; }

private:
    MailAddress::EAddrBitType m_kind;
    std::int64_t m_id;
    QString m_address;
    QString m_title;
};

class CTestAddrCreator final : public MailAddress::IAddrCreator
{
public:
    static constexpr std::uint32_t kRecordTag = 2;
    static constexpr std::uint32_t kEndTag = 3;

    bool AddressFromArray(const QStringList *addresses, MailAddress::AddrBitList *bits) override
    {
        if (!addresses || !bits)
            return false;
        for (const QString &address : *addresses)
            bits->push_back(CTestAddrBit::Plain(address));
        return true;
    }

    long WriteToBuffer(unsigned char *buffer, long length,
                       const MailAddress::AddrBitList &bits) override
    {
        long used = 0;
        auto put = [&](const void *bytes, long size) {
            if (buffer)
                std::memcpy(buffer + used, bytes, std::size_t(size));
            used += size;
        };
        auto room = [&](long size) { return !buffer || used + size <= length; };
        auto word = [](std::uint32_t value) { return qToLittleEndian(value); };
        for (const MailAddress::IAddrBit *bit : bits) {
            QString address;
            QString title;
            bit->GetAddressString(address);
            bit->GetAddressTitle(title);
            const auto *own = dynamic_cast<const CTestAddrBit *>(bit);
            const long size = 4 + 4 + 8 + 4 + long(address.size()) * 2 + 4 +
                              long(title.size()) * 2;
            if (!room(size))
                return used;
            const std::uint32_t tag = word(kRecordTag);
            const std::uint32_t kind = word(std::uint32_t(bit->GetAddrBitType()));
            const std::int64_t id = qToLittleEndian<std::int64_t>(own ? own->Id() : 0);
            const std::uint32_t addressLength = word(std::uint32_t(address.size()));
            const std::uint32_t titleLength = word(std::uint32_t(title.size()));
            put(&tag, 4);
            put(&kind, 4);
            put(&id, 8);
            put(&addressLength, 4);
            putText(put, address);
            put(&titleLength, 4);
            putText(put, title);
        }
        if (room(4)) {
            const std::uint32_t end = word(kEndTag);
            put(&end, 4);
        }
        return used;
    }

    bool CreateFromBuffer(const unsigned char *buffer, long length,
                          MailAddress::AddrBitList *bits) override
    {
        ++m_reads;
        if (!buffer || !bits || length < 0)
            return false;
        long at = 0;
        auto take = [&](void *out, long size) {
            if (size < 0 || at + size > length)
                return false;
            std::memcpy(out, buffer + at, std::size_t(size));
            at += size;
            return true;
        };
        while (at + 4 <= length) {
            std::uint32_t tag = 0;
            take(&tag, 4);
            if (qFromLittleEndian(tag) != kRecordTag)
                return true;
            std::uint32_t kind = 0;
            std::int64_t id = 0;
            QString address;
            QString title;
            if (!take(&kind, 4) || !take(&id, 8) || !takeText(take, address) ||
                !takeText(take, title))
                return false;
            kind = qFromLittleEndian(kind);
            if (kind < MailAddress::abtPlain || kind > MailAddress::abtGroup)
                return false;
            bits->push_back(new CTestAddrBit(MailAddress::EAddrBitType(kind),
                                             qFromLittleEndian(id), address, title));
        }
        return true;
    }

    int Reads() const { return m_reads; }

private:
    template <typename Put> static void putText(Put &put, const QString &text)
    {
        for (QChar character : text) {
            const std::uint16_t unit = qToLittleEndian<std::uint16_t>(character.unicode());
            put(&unit, 2);
        }
    }
    template <typename Take> static bool takeText(Take &take, QString &text)
    {
        std::uint32_t length = 0;
        if (!take(&length, 4))
            return false;
        length = qFromLittleEndian(length);
        // A length past the bytes fails in take before anything is made of it.
        if (length > 0x10000)
            return false;
        text.clear();
        for (std::uint32_t i = 0; i < length; ++i) {
            std::uint16_t unit = 0;
            if (!take(&unit, 2))
                return false;
            text.append(QChar(qFromLittleEndian(unit)));
        }
        return true;
    }

    int m_reads = 0;
};

} // namespace kvx::test::mail
