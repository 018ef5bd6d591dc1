#include "ZentrelClient/Controllers/NewPictureController.h"

#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelTypes.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <atomic>

namespace kvx {

namespace ct = nmCreationText;

namespace {

std::atomic<int> newPictureDownloadLimit{CNewPictureController::kDefaultDownloadLimitMs};

/// The members of a picture look a new picture takes from the sheets or the defaults.
constexpr std::int32_t kNewPictureImageMembers = 0x10e;
/// The model's mode for a new picture's contents, looks and place.
constexpr int kNewPictureContentHint = 3;
constexpr int kNewPicturePlaceHint = 6;

} // namespace

void CNewPictureController::SetDownloadLimit(int milliseconds)
{
    newPictureDownloadLimit = std::max(1, milliseconds);
}

int CNewPictureController::DownloadLimit()
{
    return newPictureDownloadLimit;
}

QString CNewPictureController::GetSheetTitle() const
{
    return creationString(ct::kNewPictureTitle);
}

bool CNewPictureController::PreAnalyze(XProperty *property)
{
    if (property && property->GetPropId() == xpImageStyle)
        property->SetMembers(property->GetMembers() & kNewPictureImageMembers);
    return CNewShapeController::PreAnalyze(property);
}

void CNewPictureController::OnActivate()
{
    XPtr<CZTController> self(this); // the select tool takes over at the end
    EnsureDefaults();
    Create(ToDevice(CDRect(0.5, 1.5, 1.0, 2.0)));
    ReturnToSelect();
}

void CNewPictureController::Tell(std::uint32_t textId, const QString &source) const
{
    CZentrelViewBase *view = GetView();
    zt::platform::prompter().Message(view ? view->window() : nullptr,
                                     creationString(textId).arg(source),
                                     creationString(ct::kPictureCaption), zt::platform::MB_OK,
                                     zt::platform::MB_ICONWARNING);
}

bool CNewPictureController::Create(const zt::platform::Rect &)
{
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    XChSubChart *subChart = view ? view->GetXSubChart() : nullptr;
    if (!CanCreate() || !chart || !subChart || !GetXChart() || !GetProject())
        return false;
    EnsureDefaults();
    auto *style = dynamic_cast<CDrawingStyleProp *>(Props().Find(xpDrawingStyle));
    if (!style)
        return false;
    CZTPictureRequest request;
    request.kind = CZTPictureRequest::rkFreePicture;
    XProperty *looks = nullptr;
    if (XCreateProp(&looks, xpPictureStyle) && looks)
        request.pictureStyle.Attach(looks);
    if (!model->ChooseImageFile(request, view)) {
        if (!request.source.isEmpty()) // a file was chosen: it gave no picture
            Tell(ct::kPictureUnreadable, request.source);
        return false;
    }
    style->SetMembers(style->GetMembers() | 0xf7);
    style->m_rect = CDRect(0.0, 0.0, kDefaultSide, kDefaultSide);
    style->m_options1 = 0;
    style->m_options2 = 0;
    style->m_kind = dkPicture;
    bool made = false;
    {
        CZTViewUpdator updator(view);
        CZTTransaction step(model, creationString(ct::kInsertPictureStep));
        CXPropList list;
        FillList(list);
        made = model->InsertFloatingObject(&list, subChart, view, 0);
        auto *object = made ? static_cast<XObj *>(model->GetLastFloatingObject()) : nullptr;
        made = object != nullptr;
        if (made) {
            XVariant picture;
            picture.SetObject(request.picture.Get());
            made = model->ChangeContents(picture, object, kNewPictureContentHint, view);
            if (made && request.pictureStyle)
                made = model->ApplyObject(object, request.pictureStyle.Get(),
                                          kNewPictureContentHint, view);
        }
        CDRect place(0.0, 0.0, kDefaultSide, kDefaultSide);
        if (made) {
            zt::IZtImage *image = request.picture ? request.picture->GetImage() : nullptr;
            const bool arrived = image && g_fnWaitForImgDownloadingWithin(image, DownloadLimit());
            const int state = image ? image->getState() : zt::eStateFailed;
            const bool readable = arrived && state != zt::eStateFailed &&
                                  !image->getGdiImage().isNull();
            if (!readable) {
                Tell(!arrived ? ct::kPictureTimedOut
                              : (image->getSourceKind() == zt::eSourceUrl ? ct::kPictureNotDownloaded
                                                                         : ct::kPictureUnreadable),
                     request.source);
                made = false;
            } else if (double width = 0, height = 0;
                       image->getSizeInches(width, height) && width > 0 && height > 0) {
                place = CDRect(0.0, 0.0, width, height);
            }
        }
        if (made) {
            // Centred in the visible area, never above or left of the page's corner.
            const QRect client = view->viewport()->rect();
            CDPoint centre(client.center().x(), client.center().y());
            view->DPtoABS(centre);
            place.OffsetRect(centre.x - place.Width() / 2, centre.y - place.Height() / 2);
            if (place.left < 0)
                place.OffsetRect(-place.left, 0);
            if (place.top < 0)
                place.OffsetRect(0, -place.top);
            XPropAuto<CDrawingStyleProp> at(CDrawingStyle::mLeft | CDrawingStyle::mTop |
                                            CDrawingStyle::mRight | CDrawingStyle::mBottom);
            at.m_rect = place;
            auto *object = static_cast<XObj *>(model->GetLastFloatingObject());
            made = model->ApplyObject(object, &at, kNewPicturePlaceHint, view);
            if (made)
                model->RebindObject(object, chart);
        }
        if (!made) {
            step.Cancel();
            model->SetLastFloatingObject(nullptr); // what it named went with the step
        }
        else
            made = step.End() == 0;
    }
    if (made)
        SelectNewObject(false);
    return made;
}

} // namespace kvx
