#include "Panovex/Profile/StandardProfileTooltip.h"

#include "Panovex/Profile/ProfileCtl.h"
#include "Smorvale/Model/XIterator.h"


#include <algorithm>

namespace kvx {

CStandardProfileTooltip::CStandardProfileTooltip() = default;

CStandardProfileTooltip::~CStandardProfileTooltip()
{
    delete m_content.data();
}

CProfileCtl *CStandardProfileTooltip::Content() const
{
    return m_content.data();
}

int CStandardProfileTooltip::CentringOffset(int height, int border, int shadowTop)
{
    return -int((height + border + shadowTop - 16) * 0.5);
}

bool CStandardProfileTooltip::InitTooltip(QWidget *owner)
{
    if (!owner)
        return false;
    if (!m_content) {
        m_content = new CProfileCtl(owner);
        m_content->setObjectName(QStringLiteral("ProfileTooltipGrid"));
        m_content->SetDocumentEditable(false);
        m_content->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_content->setFocusPolicy(Qt::NoFocus);
        m_content->hide();
    } else if (m_content->parentWidget() != owner) {
        m_content->setParent(owner);
        m_content->hide();
    }
    m_content->setUpdatesEnabled(false);
    m_content->SetProject(GetProject());
    m_content->SetProfile(GetProfile());
    m_content->SetPosition(GetPosition());
    m_content->setUpdatesEnabled(true);
    return CZTBaseTooltip::InitTooltip(owner);
}

bool CStandardProfileTooltip::canDisplayToolTip()
{
    if (!CZTBaseTooltip::canDisplayToolTip() || !GetProfile())
        return false;
    XPtr<XIterator> items;
    GetProfile()->GetItems(&items);
    XPtr<XObj> first;
    if (!items)
        return false;
    items->xiRestart();
    return items->Next(first);
}

void CStandardProfileTooltip::SetProfile(XChProfile *profile)
{
    CProfileTooltip::SetProfile(profile);
    if (m_content)
        m_content->SetProfile(profile);
}

void CStandardProfileTooltip::GetContentSize(QSize &size, const QSize *limit)
{
    size = QSize(0, 0);
    if (!m_content)
        return;
    m_content->SetPosition(GetPosition());
    // The grid's columns fitted to their cells within the room, then the size it wants.
    const int widest = limit ? std::min(limit->width(), kMaxWidth) : kMaxWidth;
    const int room = std::max(kMinWidth, widest) - kFrame;
    m_content->FitToContent(&room);
    const QSize wanted = m_content->GetPreferredSize();
    size = QSize(std::clamp(wanted.width() + kFrame, kMinWidth, std::max(kMinWidth, widest)),
                 wanted.height() + kFrame);
}

void CStandardProfileTooltip::PlaceContent(const QRect &rect)
{
    if (!m_content)
        return;
    m_content->setGeometry(rect);
    m_content->show();
}

void CStandardProfileTooltip::GetOffset(QSize &offset, const QRect &rect)
{
    offset = QSize(0, CentringOffset(rect.height(), ProfileBorderWidth(),
                                     ProfileShadowMargins().top()));
}

void CStandardProfileTooltip::OnHide()
{
    CProfileTooltip::OnHide();
    if (m_content) {
        m_content->hide();
        m_content->setGeometry(QRect());
    }
}

void CStandardProfileTooltip::OnDocumentClosed(XProject *project)
{
    if (project && project == GetProject()) {
        SetGroupBox(nullptr);
        if (m_content) {
            m_content->SetPosition(nullptr);
            m_content->SetProfile(nullptr);
            m_content->SetProject(nullptr);
        }
    }
    CProfileTooltip::OnDocumentClosed(project);
}

} // namespace kvx
