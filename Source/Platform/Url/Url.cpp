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

/// libcurl's canonical form of an address that holds only characters a URL may hold.
std::optional<QByteArray> curlCanonicalUrl(const QByteArray &text)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle)
        return std::nullopt;
    const unsigned int setFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS;
    if (curl_url_set(handle.get(), CURLUPART_URL, text.constData(), setFlags) != CURLUE_OK)
        return std::nullopt;
    char *out = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_URL, &out, 0) != CURLUE_OK || !out)
        return std::nullopt;
    QByteArray result(out);
    curl_free(out);
    return result;
}

} // namespace

std::optional<QString> canonicalUrl(const QString &url)
{
    QByteArray text = escapeUnsafe(url.trimmed().toUtf8());
    if (text.isEmpty())
        return std::nullopt;
    // libcurl's form is not always its own form: it decodes an escaped host but reads an
    // IPv4 address in a short form ("127.1", "0x7f.1") only where the host was not escaped,
    // so "http://%31%32%37.1/" comes out as "http://127.1/", which comes out as
    // "http://127.0.0.1/". The form is taken again until it stays (a host decoded once has no
    // escapes left but those of its non-ASCII bytes, so two passes reach it); a form that
    // does not stay, or that libcurl does not take back, is no address ("file:x/a" comes out
    // as "file://x/a", a file address on another host).
    constexpr int passes = 4;
    for (int pass = 0; pass < passes; ++pass) {
        const std::optional<QByteArray> canonical = curlCanonicalUrl(text);
        if (!canonical)
            return std::nullopt;
        // libcurl gives a host back decoded ("h%C3%B6st" as its UTF-8 bytes): escaped once
        // more, so that the canonical form holds no character a URL may not hold.
        QByteArray result = escapeUnsafe(*canonical);
        if (result == text && pass > 0)
            return QString::fromLatin1(result);
        text = std::move(result);
    }
    return std::nullopt;
}

} // namespace zt::platform
