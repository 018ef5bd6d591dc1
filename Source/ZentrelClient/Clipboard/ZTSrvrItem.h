#pragma once
// CZTSrvrItem: the chart's clipboard and drag item over a scratch document. It fills the data
// of a copy or a drag: in the chart format the header (CSrvItemSpecInfo) and then the whole
// scratch document in its own serialisation; in the selection format the outline of a drag;
// the value of copied floating objects (CZentrelDocBase::CopyFreeObjectValue) when floating
// objects are copied without boxes and not dragged; a picture of the chart ("image/png")
// drawn at its size in hundredths of a millimetre, the width held to at most 32000 with the
// height scaled alike; and the boxes' texts as plain text.
//
// No object embedding or linking into other programs exists here: the item offers no
// embed-source, object-descriptor or link formats, and nothing is drawn for a container.
//
// A failure while the data is built gives no data at all: FillData answers none, and
// CopyToClipboard leaves the clipboard as it was.

#include "Tessarin/Elements/ZTElementLists.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"

#include <QtCore/QSize>
#include <QtCore/Qt>
#include <QtGui/QImage>

#include <memory>

class QMimeData;
class QWidget;

namespace zt::platform {
struct Size;
}

namespace kvx {

class CScratchDocument;
class CTessarin;

class CZTSrvrItem
{
public:
    /// The largest width, in hundredths of a millimetre, of the picture.
    static constexpr int kMaxHimetric = 32000;

    /// An item over `document` (not owned); the trace is built at once (see BuildTrace).
    CZTSrvrItem(CScratchDocument *document, bool drag, bool freeObjects, bool boxes,
                const QString &format = QString(), const CZTBoxList *boxList = nullptr,
                bool includeAll = false);
    ~CZTSrvrItem();
    CZTSrvrItem(const CZTSrvrItem &) = delete;
    CZTSrvrItem &operator=(const CZTSrvrItem &) = delete;

    CSrvItemSpecInfo &SpecInfo() { return m_spec; }
    /// The outline of a drag: of the box list when boxes are carried and one was given,
    /// otherwise (floating objects) of the chart's floating objects, or of its master-page
    /// objects when it has none. None without a document, a chart or a drag.
    void BuildTrace(const CZTBoxList *boxList);

    /// The item's data; none when any part of it could not be made.
    std::unique_ptr<QMimeData> FillData();
    /// FillData put on the clipboard; false (the clipboard as it was) when it gave none.
    bool CopyToClipboard();
    /// The drag of FillData from `source` (a chart view) with the actions `allowed`, the
    /// toolkit's pointer pictures shown; the action the target took, Qt::IgnoreAction when
    /// no data could be made.
    Qt::DropAction DoDragDrop(QWidget *source, Qt::DropActions allowed);

    /// The chart's size in hundredths of a millimetre, clamped (see ClampHimetric); (0,0)
    /// without a chart.
    static QSize ClampedHimetricSize(CTessarin *chart);
    /// A width above 32000 becomes 32000 and the height is divided by the same scale
    /// (truncated); the height alone is never limited.
    static QSize ClampHimetric(QSize size);
    /// The chart drawn at its clamped size (96 dots per inch), on white; a null image when
    /// it cannot be drawn.
    static QImage RenderPicture(CTessarin *chart);

    /// The chart the document's model keeps for its top sub-chart; none.
    CTessarin *Chart() const;

private:
    bool AddOwnFormats(QMimeData &data);
    bool AddPicture(QMimeData &data);
    void AddText(QMimeData &data);

    CScratchDocument *m_pDocument;
    CSrvItemSpecInfo m_spec;
    bool m_includeAll;
};

} // namespace kvx
