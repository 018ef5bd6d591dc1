#pragma once
// A recording canvas that also keeps, for every fill and stroke, its colour and where it lands
// on the device (its bounds in device pixels under the state in force), and for every change
// of the clip the step added last: so that tests of page drawing and of the marks round lines
// read places and the order of clips and drawing without parsing the log.

#include "Platform/Canvas/RecordingCanvas.h"

#include <QtCore/QString>

#include <vector>

namespace kvx::test {

class CDeviceRecorder : public zt::gfx::RecordingCanvas
{
public:
    struct SEvent
    {
        enum class Kind { Fill, Stroke, Clip, Note };
        Kind kind = Kind::Fill;
        zt::gfx::Color color;
        zt::gfx::RectF device;       ///< bounds of the shape (without pen width), or the clip step
        zt::gfx::CombineMode mode{}; ///< of a clip step
        double penWidth = 0.0;       ///< in world units
        std::vector<double> pattern; ///< the pen's custom dashes
        zt::gfx::PointF from, to;    ///< device ends of a two-point stroke
        bool rectangle = false;      ///< the shape or clip step is one rectangle
        QString text;                ///< of a note
        zt::gfx::PointF brushFrom, brushTo; ///< a linear gradient's ends, world units
    };

    explicit CDeviceRecorder(double dpi = 96.0)
        : RecordingCanvas(dpi, dpi)
    {}

    std::vector<SEvent> events;

    std::vector<SEvent> of(SEvent::Kind kind) const
    {
        std::vector<SEvent> out;
        for (const SEvent &e : events)
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }

protected:
    void fillShape(const char *operation, const zt::gfx::Brush &brush,
                   const zt::gfx::CanvasPath &path) override
    {
        SEvent e;
        e.kind = SEvent::Kind::Fill;
        e.color = brush.color;
        e.device = path.mapped(deviceTransform()).bounds();
        e.brushFrom = brush.from;
        e.brushTo = brush.to;
        events.push_back(e);
        RecordingCanvas::fillShape(operation, brush, path);
    }
    void strokePath(const char *operation, const zt::gfx::Pen &pen,
                    const zt::gfx::CanvasPath &path) override
    {
        SEvent e;
        e.kind = SEvent::Kind::Stroke;
        e.color = pen.color;
        const zt::gfx::CanvasPath device = path.mapped(deviceTransform());
        e.device = device.bounds();
        e.penWidth = pen.width;
        e.pattern = pen.pattern;
        if (!device.figures().empty() && device.figures().front().points.size() == 2) {
            e.from = device.figures().front().points[0];
            e.to = device.figures().front().points[1];
        }
        events.push_back(e);
        RecordingCanvas::strokePath(operation, pen, path);
    }
    void paintNote(const QString &text) override
    {
        SEvent e;
        e.kind = SEvent::Kind::Note;
        e.text = text;
        events.push_back(e);
        RecordingCanvas::paintNote(text);
    }
    void stateChanged() override
    {
        const auto &clip = state().clip;
        if (clip.size() > m_clipSteps) {
            SEvent e;
            e.kind = SEvent::Kind::Clip;
            e.mode = clip.back().mode;
            e.device = clip.back().devicePath.bounds();
            e.rectangle = isRectangle(clip.back().devicePath);
            events.push_back(e);
        }
        m_clipSteps = clip.size();
        RecordingCanvas::stateChanged();
    }

private:
    static bool isRectangle(const zt::gfx::CanvasPath &path)
    {
        return path.figures().size() == 1 &&
               path.figures().front().kind == zt::gfx::CanvasPath::Figure::Kind::Rectangle;
    }
    std::size_t m_clipSteps = 0;
};

} // namespace kvx::test
