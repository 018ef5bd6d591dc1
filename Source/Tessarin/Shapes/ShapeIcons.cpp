#include "Tessarin/Shapes/ShapeIcons.h"

#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Shapes/ZTShape.h"

#include <QtGui/QImage>

namespace kvx {

QImage drawShapeIcon(const CZTShape &shape, int width, int height)
{
    if (width <= 2 || height <= 2)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        zt::gfx::QtCanvas canvas(image);
        canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
        canvas.setSmoothing(zt::gfx::SmoothingMode::AntiAlias);
        const CDRect frame(1, 1, width - 1, height - 1);
        shape.FillShape(canvas, frame, zt::gfx::Brush::solid({0xFFFFFFFFu}));
        zt::gfx::Pen pen;
        pen.color = {0xFF000000u};
        pen.width = 1.0;
        pen.join = shape.GetLineJoin();
        shape.DrawShape(canvas, frame, pen, 1.0);
    }
    return image;
}

QImage CZTShape::GetIcon(std::int32_t code, int cx, int cy, unsigned)
{
    const CZTShape &shape = ForCode(code);
    if (shape.GetIconID() == kNoShapeResource)
        return {};
    return drawShapeIcon(shape, cx, cy);
}

} // namespace kvx
