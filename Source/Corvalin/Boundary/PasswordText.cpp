#include "Corvalin/Boundary/PasswordText.h"

#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XVariant.h"

#include <string>

namespace nsAW {

namespace {

constexpr char kByteOrderMark[2] = {char(0xFF), char(0xFE)};

bool startsWithByteOrderMark(QByteArrayView bytes)
{
    return bytes.size() > 2 && bytes[0] == kByteOrderMark[0] && bytes[1] == kByteOrderMark[1];
}

} // namespace

QByteArray PreparedPasswordBytes(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QByteArray ansi = zt::platform::unicodeToAnsi(text);
    // An ANSI form that starts like the UTF-16 form would read back as UTF-16: such a text is
    // stored as UTF-16 too, so that every stored form reads back to its text.
    if (zt::platform::ansiToUnicode(ansi) == text && !startsWithByteOrderMark(ansi))
        return ansi;
    return QByteArray(kByteOrderMark, 2) + zt::platform::utf16LeBytes(text);
}

void PreparePwd(const QString &text, kvx::XVariant &stored)
{
    const QByteArray bytes = PreparedPasswordBytes(text);
    stored.Clear();
    stored.SetBytes(std::uint32_t(bytes.size()), bytes.constData());
}

void PreparePwdW(const char16_t *text, kvx::XVariant &stored)
{
    // Taken unit by unit: QString::fromUtf16 would drop a leading byte-order mark.
    PreparePwd(text ? QString(reinterpret_cast<const QChar *>(text),
                              qsizetype(std::char_traits<char16_t>::length(text)))
                    : QString(),
               stored);
}

void PreparePwd(const kvx::XVariant &stored, QString &text)
{
    text.clear();
    if (stored.GetKind() != kvx::xvBytes || stored.GetBytesLength() == 0)
        return;
    const QByteArrayView bytes(reinterpret_cast<const char *>(stored.GetBytes()),
                               qsizetype(stored.GetBytesLength()));
    if (startsWithByteOrderMark(bytes)) {
        text = zt::platform::textFromUtf16Le(bytes.sliced(2, (bytes.size() - 2) / 2 * 2));
        const qsizetype zero = text.indexOf(QChar(0));
        if (zero >= 0)
            text.truncate(zero);
        return;
    }
    const qsizetype zero = bytes.indexOf('\0');
    text = zt::platform::ansiToUnicode(zero >= 0 ? bytes.first(zero) : bytes);
}

void PreparePwdW(const kvx::XVariant &stored, QString &text)
{
    PreparePwd(stored, text);
}

} // namespace nsAW
