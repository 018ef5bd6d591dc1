#pragma once
// CXBoxShapePicker: the picker of a box's outline (the codes 1 to 9 the chart offers). The
// face shows the outline's own icon and name as the chart's shape library gives them (a code
// that is no outline of the chart's shows nothing); a click opens the list of the outlines, each with its icon
// and name; an outline chosen is stored and committed, Escape cancels.

#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ZTBasePicker.h"

#include <cstdint>
#include <vector>

namespace kvx::nmZTUI::Popup {

class CValueListPopup;

class IBoxShapeSink
{
public:
    virtual ~IBoxShapeSink() = default;
    virtual void SetShapeStyle(std::int32_t shape) = 0;
    virtual std::int32_t GetShapeStyle() const = 0;
};

} // namespace kvx::nmZTUI::Popup

namespace kvx {

class CXBoxShapePicker : public nmZTUI::Popup::CZTBasePicker, public nmZTUI::Popup::IBoxShapeSink
{
    Q_OBJECT

public:
    explicit CXBoxShapePicker(QWidget *parent = nullptr);
    ~CXBoxShapePicker() override;

    /// No table ids: the face is the shape library's.
    unsigned GetStringID() const override { return unsigned(-1); }
    unsigned GetIconID() const override { return unsigned(-1); }

    std::int32_t getBoxShape() const { return m_shape; }
    void setBoxShape(std::int32_t shape) { m_shape = shape; }
    static nmZTUI::Popup::IBoxShapeSink *getBoxShapeReceiver(CXBoxShapePicker *picker) { return picker; }
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;

    void SetShapeStyle(std::int32_t shape) override;
    std::int32_t GetShapeStyle() const override { return m_shape; }

    /// The outlines offered, in order (the value is the code; no table ids).
    static std::vector<nmZTUI::Popup::SStyleRow> ShapeRows();
    /// The icon of outline `shape` at `size` pixels; null for a code without one.
    static QPixmap ShapePicture(std::int32_t shape, int size);
    /// The name of outline `shape`; empty for a code without one.
    static QString ShapeName(std::int32_t shape);
    /// Makes `popup` paint and name its rows as outlines.
    static void AsShapeList(nmZTUI::Popup::CValueListPopup &popup);

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;
    void drawSample(QPainter &painter, const QRect &rect) override;
    void getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour) override;

private:
    std::int32_t m_shape = 0;
};

void DDX_BoxShape(bool save, CXBoxShapePicker &picker, std::int32_t &value);

} // namespace kvx
