#include "Widgora/Backgrounds/BackgroundSheetSample.h"

#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/XBaseBkPage.h"

#include <QtGui/QPainter>

namespace kvx {

CBSLeftPanel::CBSLeftPanel(CBackgroundSheet &sheet, QWidget *parent)
    : CSamplePanel(
          [&sheet](QPainter &painter, const QRect &inner) {
              painter.setClipRect(inner);
              if (CXBaseBkPage *page = sheet.ActiveBkPage()) {
                  page->drawSample(painter, inner);
                  return;
              }
              zt::gfx::QtCanvas canvas(painter);
              zt::gfx::GdiDc dc(canvas);
              const zt::platform::Rect fill{inner.left(), inner.top(), inner.right() + 1,
                                            inner.bottom() + 1};
              CZTBoxStyle::DrawBackground(dc, sheet.getBB(), fill, fill, nullptr);
          },
          parent)
{
    setMinimumWidth(100);
}

} // namespace kvx
