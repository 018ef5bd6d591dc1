#include "Platform/CodePage/CodePage.h"

#include <QtCore/QtEndian>

#include <unicode/ucnv.h>

#include <map>
#include <mutex>
#include <string>

namespace zt::platform {

namespace {

constexpr const char *DefaultCodePage = "windows-1252";

// One converter for the process, guarded by a mutex: ICU converters keep state and must
// not be used by two threads at once, and conversions here are short.
struct AnsiConverter
{
    std::mutex mutex;
    std::string name = DefaultCodePage;
    UConverter *converter = nullptr;
    /// The code page writes every ASCII character as its own byte (the Windows code pages
    /// do; EBCDIC pages and UTF-7 do not): ASCII text then needs no conversion.
    bool asciiAsItself = false;

    ~AnsiConverter()
    {
        if (converter)
            ucnv_close(converter);
    }

    // Caller holds the mutex.
    UConverter *get()
    {
        if (!converter)
            take(open(name));
        return converter;
    }

    // Caller holds the mutex.
    void take(UConverter *fresh)
    {
        if (converter)
            ucnv_close(converter);
        converter = fresh;
        asciiAsItself = fresh && writesAsciiAsItself(fresh);
    }

    static bool writesAsciiAsItself(UConverter *c)
    {
        UChar ascii[128];
        for (int i = 0; i < 128; ++i)
            ascii[i] = UChar(i);
        char out[4 * 128 + 16];
        char *target = out;
        const UChar *source = ascii;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(c);
        ucnv_fromUnicode(c, &target, out + sizeof out, &source, ascii + 128, nullptr, true,
                         &status);
        ucnv_resetFromUnicode(c);
        if (U_FAILURE(status) || target - out != 128)
            return false;
        for (int i = 0; i < 128; ++i) {
            if (static_cast<unsigned char>(out[i]) != i)
                return false;
        }
        return true;
    }

    static UConverter *open(const std::string &codePage)
    {
        UErrorCode status = U_ZERO_ERROR;
        // windows-1252 answers U_AMBIGUOUS_ALIAS_WARNING, which is not a failure.
        UConverter *c = ucnv_open(codePage.c_str(), &status);
        if (U_FAILURE(status) || !c)
            return nullptr;
        status = U_ZERO_ERROR;
        // Characters the code page cannot hold become "?" as on Windows, not ICU's 0x1A.
        ucnv_setSubstChars(c, "?", 1, &status);
        return c;
    }
};

AnsiConverter &ansi()
{
    static AnsiConverter instance;
    return instance;
}

} // namespace

QString ansiCodePage()
{
    AnsiConverter &a = ansi();
    std::lock_guard lock(a.mutex);
    return QString::fromStdString(a.name);
}

bool setAnsiCodePage(const QString &name)
{
    const std::string wanted = name.isEmpty() ? std::string(DefaultCodePage) : name.toStdString();
    UConverter *fresh = AnsiConverter::open(wanted);
    if (!fresh)
        return false;
    AnsiConverter &a = ansi();
    std::lock_guard lock(a.mutex);
    a.take(fresh);
    a.name = wanted;
    return true;
}

QString ansiToUnicode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString(bytes.isNull() ? QString() : QStringLiteral(""));
    AnsiConverter &a = ansi();
    std::lock_guard lock(a.mutex);
    UConverter *c = a.get();
    if (!c)
        return QString::fromLatin1(bytes.data(), bytes.size());
    ucnv_resetToUnicode(c);
    // A byte never yields more than two UTF-16 units in the code pages ICU knows.
    QString out(bytes.size() * 2 + 1, Qt::Uninitialized);
    auto *target = reinterpret_cast<UChar *>(out.data());
    UChar *const targetStart = target;
    const char *source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(c, &target, targetStart + out.size(), &source, bytes.data() + bytes.size(),
                   nullptr, true, &status);
    if (U_FAILURE(status))
        return QString();
    out.resize(target - targetStart);
    return out;
}

namespace {

bool codePageIsAsciiOnly(QStringView text)
{
    unsigned any = 0;
    for (const QChar unit : text)
        any |= unit.unicode();
    return any < 0x80;
}

/// `text` converted by `converter`; empty when a character cannot be converted.
QByteArray fromUnicodeWith(UConverter *converter, QStringView text)
{
    QByteArray out(text.size() * qsizetype(ucnv_getMaxCharSize(converter)) + 1, Qt::Uninitialized);
    char *target = out.data();
    const auto *source = reinterpret_cast<const UChar *>(text.data());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source, source + text.size(),
                     nullptr, true, &status);
    if (U_FAILURE(status))
        return QByteArray();
    out.resize(target - out.data());
    return out;
}

} // namespace

QByteArray unicodeToAnsi(QStringView text)
{
    if (text.isEmpty())
        return text.isNull() ? QByteArray() : QByteArray("");
    AnsiConverter &a = ansi();
    std::lock_guard lock(a.mutex);
    UConverter *c = a.get();
    if (!c || (a.asciiAsItself && codePageIsAsciiOnly(text)))
        return text.toLatin1();
    ucnv_resetFromUnicode(c);
    return fromUnicodeWith(c, text);
}

namespace {

/// A converter for a Windows code page number, tried under the names ICU gives such pages;
/// null when ICU knows none of them.
UConverter *openNumberedCodePage(unsigned codePage)
{
    const std::string number = std::to_string(codePage);
    for (const char *prefix : {"windows-", "cp", "ibm-"}) {
        if (UConverter *converter = AnsiConverter::open(prefix + number))
            return converter;
    }
    return nullptr;
}

/// The converters of this thread by code page number, opened once each and kept until the
/// thread ends (a converter keeps state while it converts, so threads never share one); a
/// code page ICU does not know is kept as null.
class NumberedCodePages
{
public:
    NumberedCodePages() = default;
    NumberedCodePages(const NumberedCodePages &) = delete;
    NumberedCodePages &operator=(const NumberedCodePages &) = delete;
    ~NumberedCodePages()
    {
        for (const auto &[codePage, converter] : m_converters)
            if (converter)
                ucnv_close(converter);
    }

    /// The converter of `codePage`, reset for a conversion to Unicode; null when unknown.
    UConverter *toUnicode(unsigned codePage)
    {
        auto found = m_converters.find(codePage);
        if (found == m_converters.end())
            found = m_converters.emplace(codePage, openNumberedCodePage(codePage)).first;
        if (found->second)
            ucnv_resetToUnicode(found->second);
        return found->second;
    }

private:
    std::map<unsigned, UConverter *> m_converters;
};

} // namespace

QByteArray unicodeToCodePage(QStringView text, unsigned codePage)
{
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        return unicodeToAnsi(text);
    if (codePage == CP_UTF8)
        return text.isEmpty() ? (text.isNull() ? QByteArray() : QByteArray("")) : text.toUtf8();
    UConverter *converter = openNumberedCodePage(codePage);
    if (!converter)
        return QByteArray();
    QByteArray out = fromUnicodeWith(converter, text);
    ucnv_close(converter);
    return out;
}

QString codePageToUnicode(QByteArrayView bytes, unsigned codePage)
{
    if (codePage == CP_ACP || codePage == CP_THREAD_ACP)
        return ansiToUnicode(bytes);
    if (codePage == CP_UTF8)
        return QString::fromUtf8(bytes);
    thread_local NumberedCodePages converters;
    UConverter *converter = converters.toUnicode(codePage);
    if (!converter)
        return QString();
    QString out(bytes.size() * 2 + 1, Qt::Uninitialized);
    auto *target = reinterpret_cast<UChar *>(out.data());
    UChar *const targetStart = target;
    const char *source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, targetStart + out.size(), &source,
                   bytes.data() + bytes.size(), nullptr, true, &status);
    if (U_FAILURE(status))
        return QString();
    out.resize(target - targetStart);
    return out;
}

QByteArray utf16LeBytes(QStringView text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString textFromUtf16Le(QByteArrayView bytes)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * i));
    return text;
}

} // namespace zt::platform
