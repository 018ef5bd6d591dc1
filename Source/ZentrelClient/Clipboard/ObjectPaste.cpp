#include "ZentrelClient/Clipboard/ObjectPaste.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/App/FreeTextFit.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Services/FieldLink.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Clipboard/ClipboardOffer.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/PlainTextLooks.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QPoint>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace kvx {

namespace {

constexpr int kObjectPasteHint = 6;

/// The text `data` offers as rich text: its rich text when it has one, else its plain text in
/// `style`; empty for none.
QString objectPasteRichText(const QMimeData *data, const CTextStyle &style)
{
    if (!data)
        return {};
    const QString rtfType = QString::fromLatin1(CopyUtils::kRtfMime);
    if (data->hasFormat(rtfType)) {
        QString rich = QString::fromLocal8Bit(data->data(rtfType));
        if (rich.startsWith(QLatin1String("{\\rtf")) &&
            CRichHelper::GetSimplifiedRTFText(rich, false, 3))
            return rich;
    }
    QString text = data->hasText() ? data->text() : QString();
    if (text.trimmed().isEmpty())
        return {};
    CRichHelper::ConvertTextToRTF(text, style);
    return text;
}

/// The picture `data` offers as PNG bytes; empty for none.
QByteArray objectPastePng(const QMimeData *data)
{
    if (!data)
        return {};
    const QString pngType = QString::fromLatin1(CopyUtils::kPngMime);
    QImage image;
    if (data->hasFormat(pngType))
        image.loadFromData(data->data(pngType), "PNG");
    if (image.isNull() && data->hasImage())
        image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace

CObjectPaste::CObjectPaste(CZentrelViewBase *view, CZTModel *model)
    : m_pView(view)
    , m_pModel(model)
{}

bool CObjectPaste::OffersText(const QMimeData *data)
{
    return data && (data->hasText() || data->hasFormat(QString::fromLatin1(CopyUtils::kRtfMime)));
}

bool CObjectPaste::OffersPicture(const QMimeData *data)
{
    return data && (data->hasImage() || data->hasFormat(QString::fromLatin1(CopyUtils::kPngMime)));
}

QByteArray CObjectPaste::PictureAsPng(const QMimeData *data)
{
    return objectPastePng(data);
}

bool CObjectPaste::TakesObjects() const
{
    return m_pView && m_pModel && m_pModel->GetProject() && !m_pModel->IsReadOnly() &&
           m_pView->GetTessarin() && m_pView->GetXSubChart();
}

bool CObjectPaste::CanPaste() const
{
    CClipboardOffer *offer = CClipboardOffer::Instance();
    return offer && (offer->OffersText() || offer->OffersPicture()) && TakesObjects();
}

CObjectPaste::EResult CObjectPaste::Paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return PasteData(clipboard ? clipboard->mimeData() : nullptr, std::nullopt);
}

CObjectPaste::EResult CObjectPaste::PasteData(const QMimeData *data,
                                              const std::optional<QPoint> &at)
{
    EResult result = OffersText(data) ? PasteText(data, at) : EResult::NotOffered;
    if (result == EResult::NotOffered && OffersPicture(data))
        result = PastePicture(data, at);
    return result;
}

CObjectPaste::EResult CObjectPaste::PasteText(const QMimeData *data,
                                              const std::optional<QPoint> &at)
{
    if (!TakesObjects())
        return EResult::Failed;
    XPropAuto<CTextStyleProp> defaults(CTextStyle::AllMembers);
    if (CDataUnknown *project = m_pModel->GetProject()->AsDataUnknown())
        project->GetProp(&defaults, false);
    XVariant text;
    text.SetText(objectPasteRichText(data, defaults));
    if (text.GetText().isEmpty())
        return EResult::NotOffered;
    CDRect rect(0.0, 0.0, 0.5, 0.5);
    if (at) {
        CDPoint point(at->x(), at->y());
        m_pView->DPtoABS(point);
        rect = CDRect(point.x, point.y, point.x + 1.0, point.y + 1.0);
    } else {
        // Centred in the view, never above or left of the page's corner.
        const QRect client = m_pView->viewport()->rect();
        CDPoint centre(client.center().x(), client.center().y());
        m_pView->DPtoABS(centre);
        rect.OffsetRect(std::max(0.0, centre.x - 0.25), std::max(0.0, centre.y - 0.25));
    }
    CPlainTextLooks looks(rect);
    CXPropList &list = looks.List();
    XChSubChart *subChart = m_pView->GetXSubChart();
    CZTViewUpdator updator(m_pView);
    CZTTransaction step(m_pModel, pasteText(nmPasteText::kPasteTextObject), m_pView);
    bool made = m_pModel->InsertFloatingObject(&list, subChart, m_pView, 0);
    auto *object = made ? static_cast<XObj *>(m_pModel->GetLastFloatingObject()) : nullptr;
    made = object && m_pModel->ChangeContents(text, object, kObjectPasteHint, m_pView);
    if (made) {
        CorrectFreeTextSize(object, subChart); // the text's own size, a part of the step
        made = m_pModel->RebindObject(object, m_pView->GetTessarin());
    }
    if (!made) {
        step.Cancel();
        m_pModel->SetLastFloatingObject(nullptr);
        return EResult::Failed;
    }
    return IsFailureCode(step.End()) ? EResult::Failed : EResult::Text;
}

CObjectPaste::EResult CObjectPaste::PastePicture(const QMimeData *data,
                                                 const std::optional<QPoint> &at)
{
    if (!TakesObjects())
        return EResult::Failed;
    XPtr<kvxpu::IPUPicture> picture;
    if (!m_pModel->MakePictureFromPng(picture, objectPastePng(data)))
        return EResult::NotOffered;
    CDRect rect(0.5, 0.5, 1.5, 1.5);
    if (at) {
        CDPoint point(at->x(), at->y());
        m_pView->DPtoABS(point);
        rect = CDRect(point.x, point.y, point.x + 0.1, point.y + 0.1);
    }
    zt::IZtImage *image = picture->GetImage();
    double width = 0, height = 0;
    if (image && image->getSizeInches(width, height) && width > 0 && height > 0) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    XPropAuto<CDrawingStyleProp> drawing(0xf7);
    drawing.m_kind = dkPicture;
    drawing.m_rect = rect;
    drawing.m_options1 = 0;
    drawing.m_options2 = 0;
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::mStyle);
    shadow.m_style = 0;
    XPropAuto<CBoxStyleProp> box(CBoxStyle::mBorderStyle);
    box.m_borderStyle = 0;
    CXPropList list;
    list.AddTail(&drawing);
    list.AddTail(&shadow);
    list.AddTail(&box);
    CZTViewUpdator updator(m_pView);
    CZTTransaction step(m_pModel, pasteText(nmPasteText::kPastePicture), m_pView);
    bool made = m_pModel->InsertFloatingObject(&list, m_pView->GetXSubChart(), m_pView, 0);
    auto *object = made ? static_cast<XObj *>(m_pModel->GetLastFloatingObject()) : nullptr;
    XVariant value;
    value.SetObject(picture.Get());
    made = object && m_pModel->ChangeContents(value, object, kObjectPasteHint, m_pView) &&
           m_pModel->RebindObject(object, m_pView->GetTessarin());
    if (!made) {
        step.Cancel();
        m_pModel->SetLastFloatingObject(nullptr);
        return EResult::Failed;
    }
    return IsFailureCode(step.End()) ? EResult::Failed : EResult::Picture;
}

bool CObjectPaste::TakesFieldText(CZTField *field) const
{
    const int type = field ? field->GetFieldType() : CZTField::ftNone;
    return field && m_pView && m_pModel && !m_pModel->IsReadOnly() && m_pView->GetTessarin() &&
           !m_pView->GetMasterPageMode() && field->GetXField() && type != CZTField::ftNone &&
           type != CZTField::ftPicture && !field->IsFormula();
}

CObjectPaste::EResult CObjectPaste::DropTextOnField(const QMimeData *data, CZTField *field)
{
    if (!TakesFieldText(field))
        return EResult::Failed;
    const QString rtfType = QString::fromLatin1(CopyUtils::kRtfMime);
    QString text = data && data->hasText() ? data->text() : QString();
    if (text.isEmpty() && data && data->hasFormat(rtfType)) {
        text = QString::fromLocal8Bit(data->data(rtfType));
        CopyUtils::ConvertFromRTF(text);
    }
    if (text.isEmpty())
        return EResult::NotOffered;
    XVariant value;
    value.SetText(text);
    XChField *target = field->GetXField();
    XPtr<XChPosition> box;
    auto *position = target->GetPosition(&box) ? CPosition::Of(box.Get()) : nullptr;
    XPtr<XChPerson> person;
    if (position && position->Record())
        position->Record()->GetPerson(&person);
    CZTTransaction step(m_pModel, clientString(nmModelStepText::kChangeContents), m_pView);
    bool written = true;
    // A field that takes links keeps the dropped text as its address as well.
    if (IsLinkField(target)) {
        XPtr<XChFieldVal> held;
        XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
        link.m_link.SetText(text.trimmed());
        written = target->GetFieldVal(&held) && held &&
                  m_pModel->ApplyObject(held.Get(), &link, kObjectPasteHint, m_pView);
    }
    if (written && person) {
        written = m_pModel->ChangePerson(person.Get(), int(target->GetId()), value);
    } else if (written) {
        XPtr<XChFieldVal> held;
        written = target->GetFieldVal(&held) && held &&
                  m_pModel->ChangeContents(value, held.Get(), kObjectPasteHint, m_pView);
    }
    if (!written) {
        step.Cancel();
        return EResult::Failed;
    }
    return IsFailureCode(step.End()) ? EResult::Failed : EResult::FieldText;
}

} // namespace kvx
