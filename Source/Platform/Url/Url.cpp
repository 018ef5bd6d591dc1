#include "Platform/Url/Url.h"

#include <curl/curl.h>

#include <memory>

namespace zt::platform {

namespace {
/// Escapes the bytes that may not stand in a URL (blanks, control characters, DEL and
/// the UTF-8 bytes of non-ASCII characters) as %XX; everything else, escape sequences
/// included, stays as it is.
QByteArray escapeUnsafe(const QByteArray &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            out.append('%');
            out.append(hex[byte >> 4]);
            out.append(hex[byte & 0xF]);
        } else {
            out.append(c);
        }
    }
    return out;
}
} // namespace

std::optional<QString> canonicalUrl(const QString &url)
{
    const QByteArray text = escapeUnsafe(url.trimmed().toUtf8());
    if (text.isEmpty())
        return std::nullopt;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle)
        return std::nullopt;
    const unsigned int setFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS;
    if (curl_url_set(handle.get(), CURLUPART_URL, text.constData(), setFlags) != CURLUE_OK)
        return std::nullopt;
    char *out = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_URL, &out, 0) != CURLUE_OK || !out)
        return std::nullopt;
    QString result = QString::fromUtf8(out);
    curl_free(out);
    return result;
}

} // namespace zt::platform
