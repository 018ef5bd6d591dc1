#include "Panovex/Profile/HtmlProfileToolTip.h"

#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Panovex/Profile/StandardProfileTooltip.h"

#include <QtGui/QTextDocument>

#include <algorithm>
#include <cmath>

namespace kvx {
namespace {

/// The profile balloons the chart view's tooltip manager makes.
CProfileTooltip *makeProfileTooltip(int slot)
{
    if (slot == CZTTooltipManager::slStandardProfile)
        return new CStandardProfileTooltip;
    if (slot == CZTTooltipManager::slHtmlProfile)
        return new CHtmlProfileToolTip;
    return nullptr;
}

const struct SProfileTooltipRegistration
{
    SProfileTooltipRegistration()
    {
        CZTTooltipManager::SetProfileRendererMaker(&makeProfileTooltip);
    }
} profileTooltipRegistration;

} // namespace

CHtmlToolTipCtrl::CHtmlToolTipCtrl(CHtmlProfileToolTip *owner, XProject *project,
                                   QWidget *parent)
    : CHtmlProfileCtl(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("HtmlProfileTooltip"));
    SetProject(project);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
}

XChPosition *CHtmlToolTipCtrl::ValuePosition() const
{
    return m_owner ? m_owner->GetPosition() : nullptr;
}

bool CHtmlToolTipCtrl::ShowProfile(XChProfile *profile)
{
    m_lastProfile = profile;
    if (m_loading || !IsHtmlProfile(profile))
        return false;
    const QString text = TemplateOf(profile);
    if (text.isEmpty() || text == m_loadedTemplate) {
        RenderTooltip(profile);
        return false;
    }
    m_loadedTemplate = text;
    Navigate(text);
    return true;
}

void CHtmlToolTipCtrl::OnNavigateComplete(const QString &text)
{
    if (!m_loading)
        return;
    m_loading = false;
    m_references = 0;
    if (text.isEmpty() || !GetProject())
        return;
    ParseTemplate(text);
    RenderTooltip(m_lastProfile);
}

void CHtmlToolTipCtrl::RenderTooltip(XChProfile *profile)
{
    if (!IsHtmlProfile(profile) || Bits().empty())
        return;
    ClearValues();
    WritePage();
}

CHtmlProfileToolTip::CHtmlProfileToolTip() = default;

CHtmlProfileToolTip::~CHtmlProfileToolTip()
{
    delete m_content.data();
}

bool CHtmlProfileToolTip::CreateHtmlControl(QWidget *parent)
{
    if (!parent)
        return false;
    if (!GetProject() || m_content)
        return true;
    m_content = new CHtmlToolTipCtrl(this, GetProject(), parent);
    m_content->hide();
    return true;
}

bool CHtmlProfileToolTip::InitTooltip(QWidget *owner)
{
    if (!CZTBaseTooltip::InitTooltip(owner) || !CreateHtmlControl(owner))
        return false;
    if (m_content) {
        m_content->SetProject(GetProject());
        m_content->ShowProfile(GetProfile());
    }
    return true;
}

void CHtmlProfileToolTip::OnHide()
{
    CProfileTooltip::OnHide();
    if (m_content)
        m_content->hide();
}

void CHtmlProfileToolTip::GetOffset(QSize &offset, const QRect &rect)
{
    offset = QSize(0, CStandardProfileTooltip::CentringOffset(rect.height(), ProfileBorderWidth(),
                                                              ProfileShadowMargins().top()));
}

void CHtmlProfileToolTip::SetProfile(XChProfile *profile)
{
    CProfileTooltip::SetProfile(profile);
    if (m_content)
        m_content->ShowProfile(profile);
}

void CHtmlProfileToolTip::PlaceContent(const QRect &rect)
{
    if (!m_content)
        return;
    m_content->setGeometry(rect.adjusted(1, 1, -1, -1));
    m_content->show();
}

void CHtmlProfileToolTip::GetContentSize(QSize &size, const QSize *limit)
{
    size = QSize(0, 0);
    QTextDocument *page = m_content ? m_content->GetHtmlDocument() : nullptr;
    if (!page)
        return;
    const int widest = limit ? std::min(limit->width(), kMaxWidth) : kMaxWidth;
    std::unique_ptr<QTextDocument> copy(page->clone(m_content.data()));
    copy->setTextWidth(-1);
    const int ideal = int(std::ceil(copy->idealWidth())) + 4;
    const int width = std::clamp(ideal, 40, std::max(40, widest));
    const int height = m_content->GetHeightByWidth(width) + 4;
    m_content->resize(width, height);
    size = QSize(width + 2, height + 2);
}

} // namespace kvx
