#include "Tessarin/Pages/ZTCover.h"

#include "Corvalin/Styles/TextStyle.h"
#include "ImageHelper/ImgTypes.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Pages/ZTBookPageText.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"

#include <memory>

namespace kvx {

namespace {

// The height of the upper and the lower text band of the cover.
constexpr double kCoverBand = 1.5;

} // namespace

QString CZTCover::GetName()
{
    return tessarinString(IDS_TS_COVER);
}

void CZTCover::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IZTPubAdvancedDataInterface *data = GetZTPubAdvancedDataInterface().Get();
    if (!viewInfo || !graphics || !data)
        return;
    const CZTPrintInfo *info = GetZTPrintInfo(false);
    CTextStyle titleStyle(CTextStyle::AllMembers);
    data->GetCoverTextStyle(titleStyle, 0);
    QString title, upper, lower;
    data->GetCoverTexts(title, upper, lower);
    CDRect rect = GetPublishRect();

    const QString picture = data->GetCoverPicture();
    if (!picture.isEmpty()) {
        zt::CXImgConvHelper helper(picture);
        if (const QImage *image = helper.getImg()) {
            CDRect target = rect;
            if (data->GetTarget() == iptPdf && info)
                target = {0.0, 0.0, info->m_paperSize.cx, info->m_paperSize.cy};
            graphics->drawImage(std::make_shared<const QImage>(*image),
                                {target.left, target.top, target.right - target.left,
                                 target.bottom - target.top});
        }
    }

    const double height = rect.bottom - rect.top;
    bool drewBand = false;
    if (!upper.isEmpty() && height > kCoverBand) {
        CTextStyle style(CTextStyle::AllMembers);
        data->GetCoverTextStyle(style, 1);
        CZTBookPageText::Draw(graphics, viewInfo, upper,
                              {rect.left, rect.top, rect.right, rect.top + kCoverBand}, style,
                              true);
        drewBand = true;
    }
    if (!lower.isEmpty() && height > kCoverBand) {
        CTextStyle style(CTextStyle::AllMembers);
        data->GetCoverTextStyle(style, 2);
        CZTBookPageText::Draw(graphics, viewInfo, lower,
                              {rect.left, rect.bottom - kCoverBand, rect.right, rect.bottom},
                              style, true);
        drewBand = true;
    }
    if (drewBand && height > 2.0 * kCoverBand) {
        rect.top += kCoverBand;
        rect.bottom -= kCoverBand;
    }
    CZTBookPageText::Draw(graphics, viewInfo, title, rect, titleStyle, true);
}

} // namespace kvx
