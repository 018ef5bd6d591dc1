#include "Tessarin/Services/TextCodePages.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Platform/CodePage/CodePage.h"

#include <QtCore/QString>

namespace kvx {

std::uint8_t GetTextCharSet(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const QString zeroTerminated = text.toString();
    const unsigned codePage =
        nsAW::GetCodePage(reinterpret_cast<const char16_t *>(zeroTerminated.utf16()), nullptr,
                          nullptr);
    return codePage ? nsAW::GetCharSet(codePage) : 0;
}

QByteArray ToCodePageText(QStringView text, unsigned codePage)
{
    if (text.isEmpty())
        return {};
    return zt::platform::unicodeToCodePage(text, codePage);
}

} // namespace kvx
