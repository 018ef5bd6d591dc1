#pragma once
// Old report blocks built byte by byte from their stored layout, for the tests of their
// conversion: little-endian values, font records, text constants, and one record of any
// version over three fields.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvx::test::OldReportBlockTest {

/// Little-endian bytes in the block's layout.
struct CBytes
{
    QByteArray out;
    CBytes &u8(unsigned v)
    {
        out.append(char(v & 0xFF));
        return *this;
    }
    CBytes &u16(unsigned v) { return u8(v).u8(v >> 8); }
    CBytes &u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    CBytes &f64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        return u32(std::uint32_t(bits)).u32(std::uint32_t(bits >> 32));
    }
    CBytes &bytes(const QByteArray &b)
    {
        out.append(b);
        return *this;
    }
    CBytes &font(std::int32_t height, const char *face, std::int32_t weight = 700,
                 std::uint32_t colour = 0x336699)
    {
        u8(0);
        for (std::int32_t v : {height, 0, 0, 0, weight})
            u32(std::uint32_t(v));
        for (unsigned v : {1u, 0u, 0u, 0u, 3u, 2u, 1u, 34u})
            u8(v);
        QByteArray name(face);
        name.append(QByteArray(32 - name.size(), '\0'));
        return bytes(name).u32(colour).u32(0x00FFFFFF);
    }
    CBytes &text(const QString &s)
    {
        u32(5).u16(8);
        for (QChar c : s)
            u16(c.unicode());
        return u16(0);
    }
};

/// One record of `version` over the fields a (text), amount (an amount) and b (text):
/// a group on a (type 2), columns on amount and b, a descending sort on a, the filter
/// "[a] = "North" AND [b] IS HIDDEN", totals of amount for the group and the maximum of
/// amount for the report, expand off and percentage on, the report fonts and landscape.
struct CRecord
{
    int version = 6;
    QByteArray name = "Staff";
    std::int32_t a = 0, amount = 1, b = 2;
    QByteArray filter; // empty: the default filter
    std::int32_t groupType = 2;
    std::int32_t groupCount = 1;
    std::uint32_t tailWords = 2;
    std::int32_t headerHeight = 99;

    QByteArray Bytes() const
    {
        CBytes r;
        const int v = version;
        r.u32(0xFE0100FEu | (std::uint32_t(v) << 8));
        if (v >= 1)
            r.u32(std::uint32_t(name.size())).bytes(name);
        r.u32(std::uint32_t(groupCount)).u32(std::uint32_t(a));
        if (v >= 2)
            r.font(-9, "Tahoma");
        if (v >= 4)
            r.u32(std::uint32_t(groupType));
        r.u32(2).u32(std::uint32_t(amount));
        if (v >= 2)
            r.font(-10, "Courier New");
        r.u32(std::uint32_t(b));
        if (v >= 2)
            r.u8(1);
        r.u32(1).u8(1).u32(std::uint32_t(a));
        if (filter.isEmpty()) {
            r.u32(1).u32(1).u32(3).u32(0).u32(4).u32(std::uint32_t(a)).text(QStringLiteral("North"));
            r.u32(6).u8(1).u32(std::uint32_t(b));
        } else {
            r.bytes(filter);
        }
        r.u32(2);
        for (std::uint32_t group : {std::uint32_t(a), 0xFFFFFFFFu}) {
            r.u32(group);
            for (int kind = 0; kind < 4; ++kind) {
                if (kind == (group == 0xFFFFFFFFu ? 3 : 0)) {
                    r.u32(1).u32(std::uint32_t(amount));
                    if (v >= 2)
                        r.font(-11, "Georgia");
                } else {
                    r.u32(0);
                    if (v >= 2)
                        r.u8(1);
                }
            }
            if (v >= 3) {
                r.u32(tailWords);
                for (std::uint32_t i = 0; i < std::min(tailWords, 2u); ++i)
                    r.u32(7);
                r.font(-120, "Unused");
            }
        }
        r.u8(0).u8(1);
        if (v >= 2)
            r.font(-8, "Courier").font(headerHeight, "Impact").u8(1);
        if (v >= 5)
            r.font(-7, "Symbol");
        if (v >= 6)
            r.u8(1);
        return r.out;
    }
};

/// `good` with a filter of `levels` nested nodes: NOT around NOT ... around a field.
inline QByteArray nestedRecord(const CRecord &good, int levels)
{
    CRecord r = good;
    CBytes deep;
    for (int i = 1; i < levels; ++i)
        deep.u32(2);
    deep.u32(4).u32(std::uint32_t(good.a));
    r.filter = deep.out;
    return r.Bytes();
}

inline QByteArray blockOf(const std::vector<QByteArray> &records, std::int32_t count = -1)
{
    CBytes b;
    b.u32(0xFD0100FD).u32(std::uint32_t(count < 0 ? std::int32_t(records.size()) : count));
    for (const QByteArray &record : records)
        b.u32(std::uint32_t(record.size())).bytes(record);
    return b.out;
}

inline XVariant variantOf(const QByteArray &bytes)
{
    XVariant value;
    value.SetBytes(std::uint32_t(bytes.size()), bytes.constData());
    return value;
}

} // namespace kvx::test::OldReportBlockTest
