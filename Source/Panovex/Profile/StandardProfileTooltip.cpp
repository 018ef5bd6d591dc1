#include "Panovex/Profile/StandardProfileTooltip.h"

#include "Panovex/Profile/ProfileCtl.h"
#include "Smorvale/Model/XIterator.h"

#include <QtGui/QFontMetrics>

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
    const QFontMetrics metrics(m_content->font());
    int captions = 0, values = 0;
    for (const CProfileRow &row : m_content->Rows()) {
        if (row.IsHidden())
            continue;
        captions = std::max(captions, metrics.horizontalAdvance(row.Caption()));
        values = std::max(values, metrics.horizontalAdvance(row.ValueText()));
    }
    int width = captions + values + 24;
    const int widest = limit ? std::min(limit->width(), kMaxWidth) : kMaxWidth;
    width = std::clamp(width, 60, std::max(60, widest));
    size = QSize(width, m_content->ContentHeight() + 2);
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
