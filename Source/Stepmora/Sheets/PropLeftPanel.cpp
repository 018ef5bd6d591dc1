#include "Stepmora/Sheets/PropLeftPanel.h"

#include "Stepmora/Sheets/XBasePropPage.h"
#include "Stepmora/Sheets/XNewPropSheet.h"

#include <QtGui/QPainter>

namespace kvx {

CPropLeftPanel::CPropLeftPanel(CXNewPropSheet &sheet, QWidget *parent)
    : CSamplePanel(
          [&sheet](QPainter &painter, const QRect &inner) {
              // The base colour up to the frame, the active page's values on it.
              painter.fillRect(inner.adjusted(-1, -1, 1, 1), sheet.palette().base());
              if (CXBasePropPage *page = sheet.ActiveFormatPage())
                  page->drawSample(painter, inner);
          },
          parent)
{}

} // namespace kvx
