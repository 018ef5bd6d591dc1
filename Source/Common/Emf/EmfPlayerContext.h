#pragma once
// The player's state while it plays one metafile: the device state (what a SAVEDC keeps),
// the object table, the saved states and the path being built, and the drawing of each kind
// of record onto the painter. EmfPlayer runs one per playback.

#include "Common/Emf/EmfPlayerObjects.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"

#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace zt::emf {

class EmfInStream;

/// The part of the device state a SAVEDC keeps.
struct EmfPlayerDc
{
    EmfPlayerObject pen = EmfPlayerObjects::stock(BLACK_PEN);
    EmfPlayerObject brush = EmfPlayerObjects::stock(WHITE_BRUSH);
    EmfPlayerObject font = EmfPlayerObjects::stock(SYSTEM_FONT);
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    uint32_t bkMode = OPAQUE;
    uint32_t textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    uint32_t mapMode = MM_TEXT;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    QTransform world;
    std::optional<QPainterPath> clip; ///< in target coordinates; none: no clip
    QPointF position;
};

class EmfPlayerContext
{
public:
    /// Plays onto `painter`, the metafile's bounds filling `target`.
    EmfPlayerContext(const EmfReadResult &metafile, QPainter &painter, const QRectF &target);

    /// One record; a status other than Ok stops the playback.
    EmfStatus play(const EmfRecord &r);

private:
    QTransform pageTransform() const;
    QTransform logical() const { return m_dc.world * pageTransform() * m_base; }
    void prepare();
    void combineClip(const QPainterPath &shape, uint32_t mode);
    void stroke(const QPainterPath &path);
    void fill(const QPainterPath &path);
    void shape(const QPainterPath &path, bool closed);
    std::vector<QPointF> points(EmfInStream &in, uint32_t count, bool small);
    EmfStatus poly(const EmfRecord &r);
    EmfStatus polyPoly(const EmfRecord &r);
    EmfStatus text(const EmfRecord &r);
    EmfStatus bitmap(const EmfRecord &r);
    EmfStatus region(const EmfRecord &r);
    EmfStatus object(const EmfRecord &r);

    QPainter &m_painter;
    QTransform m_base; ///< device units to the painter
    std::vector<EmfPlayerObject> m_objects;
    EmfPlayerDc m_dc;
    std::vector<EmfPlayerDc> m_saved;
    std::optional<QPainterPath> m_path; ///< between BEGINPATH and ENDPATH, and after
    bool m_building = false;
};

} // namespace zt::emf
