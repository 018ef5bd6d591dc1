#include "Stepmora/Sheets/XBasePropPage.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/GdiLines.h"
#include "Widgora/Pickers/ColorRef.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>

namespace kvx {

CXBasePropPage::CXBasePropPage(unsigned int templateId, const QString &title)
    : CExtPropertyPage(templateId, title)
{}

CXBasePropPage::~CXBasePropPage() = default;

int CXBasePropPage::getXPropId() const
{
    XProperty *property = getXProperty();
    return property ? int(property->GetPropId()) : -1;
}

void CXBasePropPage::setDirty(bool dirty)
{
    m_dirty = dirty;
    if (!m_sheet)
        return;
    QWidget *ok = m_sheet->Control(CXNewPropSheet::kOkId);
    const bool okEnabled = !ok || ok->isEnabled();
    m_sheet->EnableApply(dirty && okEnabled);
}

void CXBasePropPage::refreshSample()
{
    if (m_sheet)
        m_sheet->UpdateSample();
}

int CXBasePropPage::OnApply()
{
    if (isApplyAlways() || (IsCreated() && isDirty())) {
        m_applied = doApply();
        if (m_applied)
            setDirty(false);
    }
    return CExtPropertyPage::OnApply();
}

int CXBasePropPage::OnSetActive()
{
    refreshSample();
    const int result = CExtPropertyPage::OnSetActive();
    if (CXNewPropSheet *sheet = getSheet();
        ForcedScope() >= 0 && sheet && !sheet->IsInitialising())
        sheet->SetForcedScope(ForcedScope());
    return result;
}

int CXBasePropPage::OnKillActive()
{
    const int result = CExtPropertyPage::OnKillActive();
    if (CXNewPropSheet *sheet = getSheet();
        ForcedScope() >= 0 && sheet && !sheet->IsInitialising())
        sheet->SetForcedScope(-1);
    return result;
}

std::uint32_t CXBasePropPage::NeutralColor()
{
    return nmZTUI::Popup::colorRefOf(QApplication::palette().color(QPalette::Button));
}

void CXBasePropPage::DrawBoxSample(QPainter &painter, const QRect &inner, CBoxStyle box,
                                   const CShadowStyle *shadow)
{
    if (!(box.m_members & CBoxStyle::mBackground))
        box.m_background = CBackground();
    if (box.m_borderStyle < 0)
        box.m_borderStyle = 1;
    if (box.m_borderPattern < 0)
        box.m_borderPattern = 0;
    zt::gfx::QtCanvas canvas(painter);
    zt::gfx::GdiDc dc(canvas);
    const zt::platform::Rect area{inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1};
    CShadowStyle drawn = shadow ? *shadow : CShadowStyle(0);
    CZTBoxStyle::DrawPreview(dc, area, box, shadow ? &drawn : nullptr);
}

void CXBasePropPage::DrawLineSample(QPainter &painter, const QRect &inner, CLineStyle line,
                                    const CShadowStyle *shadow)
{
    line.m_width = std::fabs(line.m_width);
    if (line.m_pattern < 0)
        line.m_pattern = 0;
    zt::gfx::QtCanvas canvas(painter);
    zt::gfx::GdiDc dc(canvas);
    const double y = inner.top() + inner.height() / 2.0;
    CDPoint start(inner.left() + 4.0, y);
    CDPoint end(inner.right() - 4.0, y);
    CShadowStyle drawn = shadow ? *shadow : CShadowStyle(0);
    CGdiLines::DrawLineGdiplus(&dc, nullptr, start, end, line, shadow ? &drawn : nullptr, true);
}

} // namespace kvx
