#pragma once
// CSelTrace: the outline of what is dragged out of a chart view, one CObjTrace per element in
// the order given, the union of their outlines (bounds), the chart point where the drag began
// (anchor) and the outline's current displacement (offset). It travels with the dragged data
// in the selection format; a chart view under the pointer draws it at the would-be drop place.
//
// The displacement follows the pointer, snapped to the view's grid when the tool snaps (the
// outline's top-left corner to the nearest grid node from the chart's background origin); an
// outline of floating objects is held inside the chart, an outline of boxes is not.
//
// Its archive form (little-endian): the doubles anchor x, anchor y, bounds top, left, bottom,
// right, the from-boxes flag as a 32-bit integer (0 or 1), then the outlines as an object
// array: the element count (16 bits, or 0xFFFF and 32 bits), then each element as an object,
// its class written the first time as the new-class tag 0xFFFF, the schema 0 and the class
// name "CObjTrace" (16-bit length, then its characters), after that as the class's tag
// 0x8001, each followed by the element's own form. Reading never trusts a count past the
// bytes present: damaged bytes read as no outline at all.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "ZentrelClient/Clipboard/ObjTrace.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <memory>
#include <vector>

class QPainter;

namespace zt::platform {
class Archive;
}

namespace kvx {

class CZTView;

class CSelTrace
{
public:
    /// The tags of the object array.
    static constexpr std::uint16_t kNewClassTag = 0xFFFF;
    static constexpr std::uint16_t kClassTag = 0x8000;
    static constexpr std::uint16_t kBigCount = 0xFFFF;

    /// An empty outline of floating objects.
    CSelTrace() = default;
    /// The outline of `boxes` (null entries skipped; an inner box of a multi-record box only
    /// with `includeAll`).
    CSelTrace(const CZTBoxList &boxes, bool includeAll);
    /// The outline of `objects` (those without a model drawing skipped).
    explicit CSelTrace(const CZTFreeObjList &objects);
    ~CSelTrace();
    CSelTrace(const CSelTrace &) = delete;
    CSelTrace &operator=(const CSelTrace &) = delete;

    const CDPoint &Anchor() const { return m_anchor; }
    const CDPoint &Offset() const { return m_offset; }
    const CDRect &Bounds() const { return m_bounds; }
    bool IsFromBoxes() const { return m_fromBoxes; }
    const std::vector<std::unique_ptr<CObjTrace>> &Traces() const { return m_traces; }

    void SetAnchor(const CDPoint &point) { m_anchor = point; }
    /// The displacement for the pointer at `point` (chart units): from the anchor, snapped to
    /// `view`'s grid with `snapToGrid`, a floating-object outline held inside `view`'s chart.
    /// Without a view only the plain displacement.
    void UpdateOffset(const CDPoint &point, CZTView *view, bool snapToGrid);
    /// Draws every outline at the offset in `view`'s device units, dotted, by inverting what
    /// lies under it: drawn twice at one offset it is gone again. Needs both.
    void Draw(QPainter *painter, CZTView *view) const;

    /// Writes or reads the archive form (a read replaces the outlines; the offset is not part
    /// of it). Damaged bytes raise the archive's end-of-file exception.
    void Serialize(zt::platform::Archive &archive);
    /// The archive form's bytes.
    QByteArray ToBytes();
    /// The outline the bytes hold exactly (nothing after it); none for damaged bytes.
    static std::unique_ptr<CSelTrace> FromBytes(QByteArrayView bytes);

private:
    void Append(std::unique_ptr<CObjTrace> trace);
    void ReadTraces(zt::platform::Archive &archive);
    void WriteTraces(zt::platform::Archive &archive) const;

    CDPoint m_anchor;
    CDPoint m_offset;
    CDRect m_bounds;
    std::vector<std::unique_ptr<CObjTrace>> m_traces;
    bool m_fromBoxes = false;
};

} // namespace kvx
