#pragma once
// CObjTrace: the outline of one dragged element, a rectangle or a line in chart units, as the
// selection outline (CSelTrace) carries it. A box gives its highlight rectangle; a framed
// floating object and a comment their drawing rectangle; a floating line the segment from its
// start to its end point ((left, top) the start, (right, bottom) the end). A floating object
// without its model drawing, and any other element, gives an empty rectangle.
//
// Its archive form (little-endian): the kind as a 32-bit integer, then the doubles top, left,
// bottom and right.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace zt::platform {
class Archive;
}

namespace kvx {

class CZTBox;
class CZTFreeObj;

class CObjTrace
{
public:
    enum EKind : std::int32_t { kRectangle = 0, kLine = 1 };
    /// The class name and schema of the archive's object form.
    static constexpr const char *kClassName = "CObjTrace";
    static constexpr std::uint16_t kSchema = 0;
    /// The bytes of the archive form.
    static constexpr int kArchiveSize = 4 + 4 * 8;

    CObjTrace() = default;
    CObjTrace(EKind kind, const CDRect &rect)
        : m_kind(kind)
        , m_rect(rect)
    {}
    /// The box's highlight rectangle; an empty rectangle for no box.
    explicit CObjTrace(const CZTBox *box);
    /// The floating object's outline (see above).
    explicit CObjTrace(CZTFreeObj *object);

    EKind Kind() const { return m_kind; }
    const CDRect &Rect() const { return m_rect; }

    /// Writes or reads the archive form; a read of a kind other than 0 or 1 raises the
    /// archive's end-of-file exception (the bytes are no outline).
    void Serialize(zt::platform::Archive &archive);

    bool operator==(const CObjTrace &other) const
    {
        return m_kind == other.m_kind && m_rect.left == other.m_rect.left &&
               m_rect.top == other.m_rect.top && m_rect.right == other.m_rect.right &&
               m_rect.bottom == other.m_rect.bottom;
    }

private:
    EKind m_kind = kRectangle;
    CDRect m_rect;
};

} // namespace kvx
