#include "Widgora/Backgrounds/XBaseBkPage.h"

#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"

#include <QtGui/QPainter>

namespace kvx {

CXBaseBkPage::CXBaseBkPage(CBackgroundSheet &sheet, unsigned int templateId, const QString &title)
    : CExtPropertyPage(templateId, title)
    , m_sheet(sheet)
{}

CXBaseBkPage::~CXBaseBkPage() = default;

CBackground &CXBaseBkPage::getValue() const
{
    return m_sheet.getBB();
}

int &CXBaseBkPage::getAlignment() const
{
    return m_sheet.getBkAlignment();
}

void CXBaseBkPage::drawSample(QPainter &painter, const QRect &rect)
{
    zt::gfx::QtCanvas canvas(painter);
    zt::gfx::GdiDc dc(canvas);
    const zt::platform::Rect fill{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    CZTBoxStyle::DrawBackground(dc, getValue(), fill, fill, nullptr);
}

void CXBaseBkPage::exchangeAlignment(bool save)
{
    CBackground &value = getValue();
    int &choice = getAlignment();
    if (save) {
        value.m_flags = choice == 1 ? CBackground::flagAligned
                        : choice == 2 ? CBackground::flagAligned2
                                      : 0;
        return;
    }
    switch (value.m_flags) {
    case 0: choice = 0; break;
    case CBackground::flagAligned: choice = 1; break;
    case CBackground::flagAligned2: choice = 2; break;
    default: break;
    }
}

int CXBaseBkPage::OnSetActive()
{
    if (m_current)
        storeKind();
    prepareControls();
    refreshPage();
    exchange(false);
    return CExtPropertyPage::OnSetActive();
}

} // namespace kvx
