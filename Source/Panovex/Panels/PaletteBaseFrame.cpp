#include "Panovex/Panels/PaletteBaseFrame.h"

namespace kvx {

CPaletteBaseFrame::CPaletteBaseFrame(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    setCursor(Qt::ArrowCursor);
}

CPaletteBaseFrame::~CPaletteBaseFrame() = default;

} // namespace kvx
