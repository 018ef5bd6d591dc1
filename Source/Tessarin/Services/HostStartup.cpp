#include "Tessarin/Services/HostStartup.h"

#include "Platform/Registry/Registry.h"

#include <cstdlib>

namespace kvx {

namespace host_startup {

/// The ordinary decimal conversion: leading white space, an optional sign, digits; anything
/// else ends the number, nothing gives 0.
long DecimalOf(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    return std::strtol(latin.constData(), nullptr, 10);
}

/// A colour value of the key: read into a buffer of 24 bytes; a value that does not fit, or
/// is missing, gives nothing.
bool ReadColorValue(const zt::platform::RegKey &key, const QString &name, std::uint32_t &color)
{
    char buffer[24] = {};
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    if (key.queryValue(name, &type, buffer, &size) != zt::platform::ERROR_SUCCESS)
        return false;
    QString text;
    if (type == zt::platform::REG_SZ || type == zt::platform::REG_EXPAND_SZ)
        text = QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), size / 2);
    else
        text = QString::fromLatin1(buffer, int(size));
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    const std::int64_t parsed = CHostStartup::ParseColorText(text);
    if (parsed == -1)
        return false;
    color = static_cast<std::uint32_t>(parsed);
    return true;
}

} // namespace host_startup

CHostStartup::CHostStartup(const Services &services)
    : m_services(services)
{}

bool CHostStartup::Startup(void *module, bool newerRichEdit)
{
    std::lock_guard lock(m_mutex);
    if (m_count++ == 0) {
        if (m_services.startDrawing && !m_services.startDrawing())
            m_failures |= DrawingFailed;
        else
            m_drawingStarted = true;
        if (m_services.startRichText && !m_services.startRichText(module, newerRichEdit))
            m_failures |= RichTextFailed;
        ReadLinkColors();
    }
    return m_failures == 0;
}

void CHostStartup::Shutdown()
{
    if (m_services.releaseThreadRichEdit)
        m_services.releaseThreadRichEdit();
    std::lock_guard lock(m_mutex);
    if (--m_count == 0) {
        if (m_services.stopRichText)
            m_services.stopRichText();
        if (m_drawingStarted && m_services.stopDrawing)
            m_services.stopDrawing();
        m_drawingStarted = false;
    }
}

int CHostStartup::Count() const
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

std::uint32_t CHostStartup::FailureBits() const
{
    std::lock_guard lock(m_mutex);
    return m_failures;
}

bool CHostStartup::IsDrawingStarted() const
{
    std::lock_guard lock(m_mutex);
    return m_drawingStarted;
}

std::uint32_t CHostStartup::LinkColor() const
{
    std::lock_guard lock(m_mutex);
    return m_linkColor;
}

std::uint32_t CHostStartup::VisitedLinkColor() const
{
    std::lock_guard lock(m_mutex);
    return m_visitedLinkColor;
}

std::int64_t CHostStartup::ParseColorText(const QString &text)
{
    const qsizetype first = text.indexOf(u',');
    if (first < 0)
        return -1;
    const long red = host_startup::DecimalOf(text.left(first));
    if (red == -1)
        return -1;
    const qsizetype second = text.indexOf(u',', first + 1);
    if (second < 0)
        return -1;
    const long green = host_startup::DecimalOf(text.mid(first + 1, second - first - 1));
    if (green == -1 || second + 1 >= text.size())
        return -1;
    const long blue = host_startup::DecimalOf(text.mid(second + 1));
    return std::int64_t((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

void CHostStartup::ReadLinkColors()
{
    using namespace zt::platform;
    RegKey key;
    if (key.open(HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Internet Explorer\\Settings"),
                 RegAccess::All) != ERROR_SUCCESS)
        return;
    host_startup::ReadColorValue(key, QStringLiteral("Anchor Color"), m_linkColor);
    host_startup::ReadColorValue(key, QStringLiteral("Anchor Color Visited"), m_visitedLinkColor);
}

} // namespace kvx
