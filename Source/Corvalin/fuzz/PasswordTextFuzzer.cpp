// Feeds arbitrary bytes to the reading of stored password texts, and the same bytes taken as
// UTF-16 text to their storing. Invariants: a stored form reads to a text that stores and
// reads back to itself; a text without zero units stores and reads back unchanged, as ANSI
// bytes only when the ANSI code page holds it, else as the UTF-16 form (FF FE and two bytes
// per unit).

#include "Corvalin/Boundary/PasswordText.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    kvx::XVariant stored;
    stored.SetBytes(std::uint32_t(size), data);
    QString text;
    nsAW::PreparePwd(stored, text);
    if (text.contains(QChar(0)))
        std::abort();
    kvx::XVariant again;
    nsAW::PreparePwd(text, again);
    QString back;
    nsAW::PreparePwdW(again, back);
    if (back != text)
        std::abort();

    QString units = zt::platform::textFromUtf16Le(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const qsizetype zero = units.indexOf(QChar(0));
    if (zero >= 0)
        units.truncate(zero);
    kvx::XVariant unitsStored;
    nsAW::PreparePwdW(reinterpret_cast<const char16_t *>(units.utf16()), unitsStored);
    const std::uint32_t length = unitsStored.GetBytesLength();
    const bool wide = length > 2 && unitsStored.GetBytes()[0] == 0xFF &&
                      unitsStored.GetBytes()[1] == 0xFE;
    if (wide && length != 2 + 2 * std::uint32_t(units.size()))
        std::abort();
    if (!wide && zt::platform::ansiToUnicode(zt::platform::unicodeToAnsi(units)) != units)
        std::abort();
    QString unitsBack;
    nsAW::PreparePwd(unitsStored, unitsBack);
    if (unitsBack != units)
        std::abort();
    return 0;
}
