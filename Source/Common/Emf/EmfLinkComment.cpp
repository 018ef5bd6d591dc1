#include "Common/Emf/EmfLinkComment.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfOutStream.h"

#include <QtCore/QStringDecoder>

namespace zt::emf {
namespace {

/// The archived-string form: 0xFF 0xFFFE marks UTF-16, then the length in 1 byte (below
/// 0xFF), 0xFF and 2 bytes (below 0xFFFE) or 0xFF 0xFFFF and 4 bytes.
void linkPutString(EmfOutStream &out, const QString &text)
{
    out.u8(0xFF);
    out.u16(0xFFFE);
    const auto length = uint32_t(text.size());
    if (length < 0xFF) {
        out.u8(uint8_t(length));
    } else if (length < 0xFFFE) {
        out.u8(0xFF);
        out.u16(uint16_t(length));
    } else {
        out.u8(0xFF);
        out.u16(0xFFFF);
        out.u32(length);
    }
    for (QChar c : text)
        out.u16(c.unicode());
}

/// Reads either form (8-bit strings come in the ANSI code page); false when cut short.
bool linkGetString(EmfInStream &in, QString &text)
{
    bool wide = false;
    uint64_t length = in.u8();
    if (length == 0xFF) {
        length = in.u16();
        if (length == 0xFFFE) {
            wide = true;
            length = in.u8();
            if (length == 0xFF)
                length = in.u16();
        }
        if (length == 0xFFFF)
            length = in.u32();
    }
    const uint64_t bytes = length * (wide ? 2 : 1);
    if (!in.ok() || bytes > uint64_t(in.remaining()))
        return false;
    const QByteArrayView raw = in.bytes(qsizetype(bytes));
    if (wide) {
        text.resize(qsizetype(length));
        EmfInStream units(raw);
        for (qsizetype i = 0; i < qsizetype(length); ++i)
            text[i] = QChar(units.u16());
    } else {
        QStringDecoder decoder("windows-1252");
        text = decoder.isValid() ? QString(decoder(raw)) : QString::fromLatin1(raw);
    }
    return true;
}

} // namespace

QByteArray EmfLinkComment::encode(const EmfLink &link)
{
    QByteArray out;
    EmfOutStream stream(out);
    stream.u32(kMark);
    stream.i32(link.type);
    stream.f64(link.left);
    stream.f64(link.top);
    stream.f64(link.right);
    stream.f64(link.bottom);
    linkPutString(stream, link.text);
    return out;
}

std::optional<EmfLink> EmfLinkComment::decode(QByteArrayView data)
{
    if (data.size() <= 8)
        return std::nullopt;
    EmfInStream in(data);
    if (in.u32() != kMark)
        return std::nullopt;
    const int32_t type = in.i32();
    if (type != EmfLink::Outer && type != EmfLink::Inner)
        return std::nullopt;
    EmfLink link;
    link.type = type;
    EmfLink body = link;
    if (!read(data, body))
        return link;
    return body;
}

bool EmfLinkComment::read(QByteArrayView data, EmfLink &link)
{
    EmfInStream in(data);
    if (in.u32() != kMark || !in.ok())
        return false;
    const int32_t type = in.i32();
    if (!in.ok())
        return false;
    link.type = type;
    const double left = in.f64(), top = in.f64(), right = in.f64(), bottom = in.f64();
    if (!in.ok())
        return false;
    link.left = left;
    link.top = top;
    link.right = right;
    link.bottom = bottom;
    QString text;
    if (!linkGetString(in, text))
        return false;
    link.text = text;
    return true;
}

} // namespace zt::emf
