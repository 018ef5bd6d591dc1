#include "Platform/CodePage/CharSets.h"

#include "Platform/CodePage/CodePage.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <array>
#include <cstring>
#include <mutex>
#include <string>

namespace zt::platform {

namespace {

constexpr CodePageBit kCodePageBits[] = {
    {0x00000001, 1252, 0},   {0x00000002, 1250, 238}, {0x00000004, 1251, 204},
    {0x00000008, 1253, 161}, {0x00000010, 1254, 162}, {0x00000020, 1255, 177},
    {0x00000040, 1256, 178}, {0x00000080, 1257, 186}, {0x00000100, 1258, 163},
    {0x00010000, 874, 222},  {0x00020000, 932, 128},  {0x00040000, 936, 134},
    {0x00080000, 949, 129},  {0x00100000, 950, 136},  {0x00200000, 1361, 130},
};

// Converters of the bit-set code pages, opened once and used under the mutex (an ICU
// converter keeps state). A converter that stops at the first character it cannot hold.
struct SetConverters
{
    std::mutex mutex;
    std::array<UConverter *, std::size(kCodePageBits)> converters{};
    bool opened = false;

    ~SetConverters()
    {
        for (UConverter *c : converters)
            if (c)
                ucnv_close(c);
    }

    void open()
    {
        if (opened)
            return;
        opened = true;
        for (std::size_t i = 0; i < std::size(kCodePageBits); ++i) {
            const std::string number = std::to_string(kCodePageBits[i].codePage);
            for (const char *prefix : {"windows-", "cp", "ibm-"}) {
                UErrorCode status = U_ZERO_ERROR;
                UConverter *c = ucnv_open((prefix + number).c_str(), &status);
                if (U_FAILURE(status) || !c)
                    continue;
                status = U_ZERO_ERROR;
                ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                                      &status);
                converters[i] = c;
                break;
            }
        }
    }
};

SetConverters &setConverters()
{
    static SetConverters instance;
    return instance;
}

bool holds(UConverter *converter, QStringView text)
{
    ucnv_resetFromUnicode(converter);
    char out[64];
    const auto *source = reinterpret_cast<const UChar *>(text.data());
    const UChar *const end = source + text.size();
    for (;;) {
        char *target = out;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &target, out + sizeof out, &source, end, nullptr, true,
                         &status);
        if (status == U_BUFFER_OVERFLOW_ERROR)
            continue;
        return U_SUCCESS(status);
    }
}

} // namespace

std::span<const CodePageBit> codePageBits()
{
    return kCodePageBits;
}

unsigned codePageOfCharSet(std::uint8_t charSet)
{
    for (const CodePageBit &entry : kCodePageBits)
        if (entry.charSet == charSet)
            return entry.codePage;
    switch (charSet) {
    case 2: // SYMBOL_CHARSET
        return 42;
    case 77: // MAC_CHARSET
        return 10000;
    default:
        return 0;
    }
}

std::uint8_t charSetOfCodePage(unsigned codePage)
{
    for (const CodePageBit &entry : kCodePageBits)
        if (entry.codePage == codePage)
            return entry.charSet;
    switch (codePage) {
    case 42:
        return 2;
    case 10000:
        return 77;
    default:
        return 0;
    }
}

unsigned ansiCodePageNumber()
{
    const QString name = ansiCodePage().toLower();
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
        return CP_UTF8;
    for (const char *prefix : {"windows-", "cp", "ibm-"}) {
        if (!name.startsWith(QLatin1String(prefix)))
            continue;
        bool ok = false;
        const unsigned number = name.mid(qsizetype(std::strlen(prefix))).toUInt(&ok);
        if (ok && number != 0)
            return number;
    }
    return 1252;
}

std::uint32_t codePageSetOf(QStringView text)
{
    SetConverters &set = setConverters();
    std::lock_guard lock(set.mutex);
    set.open();
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < std::size(kCodePageBits); ++i)
        if (set.converters[i] && holds(set.converters[i], text))
            bits |= kCodePageBits[i].bit;
    return bits;
}

std::uint32_t codePageBitOf(unsigned codePage)
{
    for (const CodePageBit &entry : kCodePageBits)
        if (entry.codePage == codePage)
            return entry.bit;
    return 0;
}

} // namespace zt::platform
