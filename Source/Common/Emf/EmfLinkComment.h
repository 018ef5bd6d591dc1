#pragma once
// The link comments a chart leaves in its metafiles (a GDICOMMENT's data): the mark
// 0x00314159, the link's type (0 a link to an outside target, 1 a link inside the book), its
// area as four little-endian doubles (left, top, right, bottom, in inches) and its text in
// the archived-string form (a UTF-16 tag, a length of 1, 3 or 7 bytes, the UTF-16 units).

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <optional>

namespace zt::emf {

struct EmfLink
{
    enum Type : int32_t {
        Outer = 0,
        Inner = 1,
    };
    int32_t type = Outer;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    QString text;
    friend bool operator==(const EmfLink &, const EmfLink &) = default;
};

class EmfLinkComment
{
public:
    static constexpr uint32_t kMark = 0x00314159u;

    static QByteArray encode(const EmfLink &link);
    /// The link of a comment: none for 8 bytes or fewer, a wrong mark or a type other than 0
    /// and 1. A comment whose body cannot be read whole gives the link of its type with an
    /// empty area and text.
    static std::optional<EmfLink> decode(QByteArrayView data);
    /// Reads a comment into `link` as a link object loads one: false and `link` unchanged
    /// for a wrong mark; the type as read; the area and then the text each taken only
    /// when read whole; true when the whole body was read.
    static bool read(QByteArrayView data, EmfLink &link);
};

} // namespace zt::emf
