#pragma once
// CSrvItemSpecInfo: what a chart's clipboard or drag item carries (boxes, floating objects,
// whether it is a drag with the chart point where the drag began) and the small header it
// writes before the chart in its format (the chart format unless another is given). It owns
// the outline of a drag (CSelTrace).
//
// The header (little-endian): boxes, floating objects and drag as 32-bit integers; then, only
// when drag is not 0, the anchor's x and y as doubles.

#include "Corvalin/Styles/StyleGeometry.h"
#include "ZentrelClient/Clipboard/SelTrace.h"

#include <QtCore/QString>

#include <memory>

class QMimeData;

namespace zt::platform {
class Archive;
}

namespace kvx {

class CSrvItemSpecInfo
{
public:
    /// An empty `format` means the chart format (CZentrelDocBase::m_cfChart).
    CSrvItemSpecInfo(bool drag = false, bool freeObjects = false, bool boxes = false,
                     const QString &format = QString());
    virtual ~CSrvItemSpecInfo();
    CSrvItemSpecInfo(const CSrvItemSpecInfo &) = delete;
    CSrvItemSpecInfo &operator=(const CSrvItemSpecInfo &) = delete;

    bool HasBoxes() const { return m_boxes; }
    bool HasFreeObjects() const { return m_freeObjects; }
    bool IsDrag() const { return m_drag; }
    const CDPoint &Anchor() const { return m_anchor; }
    const QString &Format() const { return m_format; }
    CSelTrace *Trace() const { return m_trace.get(); }
    void SetTrace(std::unique_ptr<CSelTrace> trace) { m_trace = std::move(trace); }

    /// Writes or reads the header; a read sets the anchor to (0,0) before it reads it.
    virtual void Serialize(zt::platform::Archive &archive);
    /// Reads the header from the data of the chart format in `data`; false without data,
    /// or when its bytes do not hold a header.
    bool ReadFromDataObject(const QMimeData *data);
    /// The anchor, and the trace's too.
    void SetAnchor(const CDPoint &point);
    void DeleteTrace() { m_trace.reset(); }

private:
    bool m_boxes = false;
    bool m_freeObjects = false;
    bool m_drag = false;
    CDPoint m_anchor;
    std::unique_ptr<CSelTrace> m_trace;
    QString m_format;
};

} // namespace kvx
