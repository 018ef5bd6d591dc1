// The Picture page's values: how a changed value carries over to the others (the locks, the
// picture's own size, the size mode), the sample, and what the page writes and hands over.

#include "Stepmora/Pages/XPicture7Pg.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtGui/QPainter>

#include <cmath>

namespace kvx {

double CXPicture7Pg::FrameWidth(const CZtImageStyle &style)
{
    return style.m_rect.right - style.m_rect.left;
}

double CXPicture7Pg::FrameHeight(const CZtImageStyle &style)
{
    return style.m_rect.bottom - style.m_rect.top;
}

void CXPicture7Pg::Link(int value, double entered)
{
    const bool pictureLock = PictureLocked();
    const bool frameLock = FrameLocked();
    const bool known = m_photo && m_picturePresent;
    CZtImageStyle &s = m_style;
    CDRect &r = s.m_rect;
    s.m_members |= CZtImageStyle::mSize;
    const auto percentOf = [](double length, double natural) {
        return std::abs(natural) > kTinyLength ? length / natural * 100.0 : 0.0;
    };
    switch (value) {
    case vFrameHeight: {
        const double h = entered;
        if (m_photo)
            s.m_sizeMode = ismAutoScale;
        r.bottom = r.top + h;
        if (known)
            ShowValue(vPictureHeight, percentOf(h, m_naturalHeight));
        if (frameLock) {
            double w = h / kFrameAspect;
            if (known) {
                w = h * Ratio();
                ShowValue(vPictureWidth, percentOf(h, m_naturalHeight));
            }
            r.right = r.left + w;
            ShowValue(vFrameWidth, w);
        }
        break;
    }
    case vFrameWidth: {
        const double w = entered;
        if (m_photo)
            s.m_sizeMode = ismAutoScale;
        if (known)
            ShowValue(vPictureWidth, percentOf(w, m_naturalWidth));
        r.right = r.left + w;
        if (frameLock) {
            double h = w * kFrameAspect;
            if (known) {
                ShowValue(vPictureHeight, percentOf(w, m_naturalWidth));
                h = std::abs(Ratio()) > kTinyLength ? w / Ratio() : h;
            }
            r.bottom = r.top + h;
            ShowValue(vFrameHeight, h);
        }
        break;
    }
    case vPictureHeight:
    case vPictureWidth: {
        const bool height = value == vPictureHeight;
        const double p = entered;
        if (m_photo)
            s.m_sizeMode = ismAutoFrame;
        (height ? s.m_scale.cy : s.m_scale.cx) = p;
        if (known) {
            if (height)
                r.bottom = r.top + m_naturalHeight * p / 100.0;
            else
                r.right = r.left + m_naturalWidth * p / 100.0;
            ShowValue(height ? vFrameHeight : vFrameWidth, height ? FrameHeight(s) : FrameWidth(s));
        }
        if (pictureLock) {
            ShowValue(height ? vPictureWidth : vPictureHeight, p);
            (height ? s.m_scale.cx : s.m_scale.cy) = p;
            if (known) {
                if (height)
                    r.right = r.left + m_naturalWidth * p / 100.0;
                else
                    r.bottom = r.top + m_naturalHeight * p / 100.0;
                ShowValue(height ? vFrameWidth : vFrameHeight,
                          height ? FrameWidth(s) : FrameHeight(s));
            }
        }
        break;
    }
    default:
        return;
    }
    if (m_picturePresent) {
        if (s.m_sizeMode == ismAutoFrame) {
            r.right = r.left + m_naturalWidth * s.m_scale.cx / 100.0;
            r.bottom = r.top + m_naturalHeight * s.m_scale.cy / 100.0;
        } else if (s.m_sizeMode == ismAutoScale) {
            s.m_scale.cx = percentOf(FrameWidth(s), m_naturalWidth);
            s.m_scale.cy = percentOf(FrameHeight(s), m_naturalHeight);
        }
    }
    refreshSample();
}

void CXPicture7Pg::drawSample(QPainter &painter, const QRect &rect)
{
    QRect place = rect.adjusted(-12, -12, 12, 12);
    const std::uint8_t horizontal = m_style.m_alignment & alignHorzMask;
    const std::uint8_t vertical = m_style.m_alignment & alignVertMask;
    if (horizontal == 0)
        place.moveLeft(rect.left());
    else if (horizontal == alignRight)
        place.moveRight(rect.right());
    if (vertical == 0)
        place.moveTop(rect.top());
    else if (vertical == alignBottom)
        place.moveBottom(rect.bottom());
    painter.save();
    painter.setClipRect(rect);
    if (m_sourceKind == IXImgPropHelper::kChangeableSource && !m_source.image.isNull()) {
        painter.drawImage(place, m_source.image);
    } else {
        // The built-in sample: three coloured shapes.
        const QRect r = place;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x33, 0x66, 0xcc));
        painter.drawRect(
            QRect(r.left(), r.top() + r.height() / 3, r.width() / 2, r.height() * 2 / 3));
        painter.setBrush(QColor(0xcc, 0x33, 0x33));
        painter.drawEllipse(
            QRect(r.left() + r.width() / 3, r.top(), r.width() / 2, r.height() / 2));
        painter.setBrush(QColor(0x33, 0x99, 0x33));
        const QPolygon triangle({QPoint(r.center().x(), r.center().y()),
                                 QPoint(r.right(), r.bottom()),
                                 QPoint(r.left() + r.width() / 4, r.bottom())});
        painter.drawPolygon(triangle);
    }
    painter.restore();
}

bool CXPicture7Pg::doApply()
{
    if (!isDirty())
        return false;
    auto *target = dynamic_cast<CZtImageStyle *>(m_property.Get());
    if (!target)
        return false;
    if (m_photo && m_sourceKind > IXImgPropHelper::kChangeableSource &&
        (m_style.m_scale.cx != 0.0 || m_style.m_scale.cy != 0.0))
        m_style.m_sizeMode =
            FrameHeight(m_style) != 0.0 || FrameWidth(m_style) != 0.0 ? ismManual : ismAutoFrame;
    const std::int32_t given = m_style.m_members & kCollectedMembers;
    target->CopyMemberValues(m_style, given);
    target->m_members |= given;
    return true;
}

bool CXPicture7Pg::collectProperties(CStdPropList &list)
{
    if (!m_property)
        return true;
    const std::int32_t members = m_property->GetMembers() & kCollectedMembers;
    if (auto *listed = dynamic_cast<CZtImageStyle *>(list.Find(xpImageStyle))) {
        if (auto *own = dynamic_cast<CZtImageStyle *>(m_property.Get())) {
            listed->CopyMemberValues(*own, members);
            listed->m_members |= members;
        }
        return true;
    }
    XPtr<XProperty> copy;
    if (!m_property->Duplicate(&copy) || !copy)
        return true;
    copy->SetMembers(members);
    list.StoreProperty(copy.Get());
    return true;
}

} // namespace kvx
