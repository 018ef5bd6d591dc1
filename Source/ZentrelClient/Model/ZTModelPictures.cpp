// The chart model's picture change: the picture of a box's picture field or of a floating
// picture, chosen in the picture dialog (shown through the prompter's modal run) and loaded by
// the project's picture store, set as one step with the looks the target had. A cancelled
// dialog, or a file that gives no picture, changes nothing and opens no step. A field with no
// value to hold the picture (a vacant box's person field) says so before any dialog; a picture
// the model refuses says so too.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ImageHelper/ImgTypes.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"
#include "ZentrelClient/Texts/TextObjectTexts.h"

#include <QtCore/QByteArray>

#include <string>

namespace kvx {

namespace {

namespace mst = nmModelStepText;

constexpr int kModelPicturesRelayoutHint = 6;
/// The dialog's file buffer, in characters.
constexpr int kModelPicturesFileBuffer = 260;
/// Hide the read-only box, the path and the file must exist.
constexpr unsigned kModelPicturesDialogFlags = 0x1804;
/// The picture dialog, remembered in the pictures' folder slot; bit 1 of the request's options
/// asks for the second kind of picture dialog.
constexpr std::uintptr_t kModelPicturesExtraFlags = 0x12;
constexpr std::uintptr_t kModelPicturesExtraFlagsSecond = 0x16;
/// The help topics of the dialog for a field's picture and for any other picture.
constexpr int kModelPicturesFieldHelp = 102;
constexpr int kModelPicturesOtherHelp = 63;
/// The link flag of a field definition.
constexpr std::int32_t kModelPicturesLinkFlag = 0x8;
/// The dialog answers an address (not a file) with this save type.
constexpr std::intptr_t kModelPicturesAddressChoice = 1;

/// The picture `value` holds; null for none.
XPtr<kvxpu::IPUPicture> ModelPicturesPictureOf(const XVariant &value)
{
    if (value.GetKind() != xvObject)
        return {};
    return XPtr<kvxpu::IPUPicture>(value.GetObject());
}

bool ModelPicturesIsLinkField(XChField *field)
{
    XPtr<XChFieldDef> definition;
    CDataUnknown *data = field && field->GetFieldDef(&definition) && definition
                             ? definition->AsDataUnknown()
                             : nullptr;
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
    return data && data->GetProp(&style, false) && (style.m_members & CFieldDefStyle::mLink) &&
           (style.m_flags & kModelPicturesLinkFlag) != 0;
}

void ModelPicturesTell(QWidget *parent, std::uint32_t id)
{
    zt::platform::prompter().Message(parent, nmTextObjectText::text(id), QString(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONINFORMATION);
}

} // namespace

bool CZTModel::ChangePicture(CZTElement *element, QWidget *parent)
{
    XChProject *project = StepProject();
    if (!project || !element)
        return false;
    CZTPictureRequest request;
    XChField *field = nullptr;
    QString oldLink;
    if (auto *fieldElement = dynamic_cast<CZTField *>(element)) {
        field = fieldElement->GetXField();
        if (!field || field->GetType() != CZTField::ftPicture)
            return false;
        // A person's field of a vacant box has no value to take the picture: the file the
        // user would choose could not be kept.
        XPtr<XChFieldVal> value;
        if (!field->GetFieldVal(&value) || !value) {
            ModelPicturesTell(parent, nmTextObjectText::kVacantPicture);
            return false;
        }
        request.target = field;
        request.kind = CZTPictureRequest::rkField;
        request.fieldNumber = field->GetId();
        XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
        if (CDataUnknown *data = field->AsDataUnknown();
            data && data->GetProp(&link, false) && link.m_link.GetKind() == xvText)
            oldLink = link.m_link.GetText();
    } else if (auto *freeBox = dynamic_cast<CZTFreeObjBox *>(element)) {
        CDrawing *drawing = freeBox->GetXFreeObject();
        if (!drawing || drawing->Type() != CDrawing::typePicture)
            return false;
        request.target = static_cast<XChDrawing *>(drawing);
        request.kind = CZTPictureRequest::rkFreePicture;
    } else {
        return false;
    }
    if (!IsChangeable(request.target))
        return false;
    CDataUnknown *target = request.target->AsDataUnknown();
    XVariant current;
    if (target && target->GetValue(current))
        request.picture = ModelPicturesPictureOf(current);
    XPtr<XProperty> looks(new CImageStyleProp); // the holder's reference is the only one
    looks->SetMembers(CZtImageStyle::AllMembers);
    if (target)
        target->GetProp(looks.Get(), false);
    request.pictureStyle = looks;
    if (!ChooseImageFile(request, parent))
        return false;

    CZTTransaction step(this, clientString(mst::kChangePicture));
    if (request.cleared) {
        ChangeContents(XVariant(), request.target, kModelPicturesRelayoutHint, nullptr);
    } else {
        XVariant picture;
        picture.SetObject(request.picture.Get());
        ExecuteCommand(CZTCommand(&picture, request.target, nullptr, kModelPicturesRelayoutHint));
        if (!IsFailureCode(project->GetResult()) && request.pictureStyle)
            ExecuteCommand(CZTCommand(static_cast<XObj *>(request.pictureStyle.Get()),
                                      request.target, nullptr, kModelPicturesRelayoutHint));
        QString source;
        if (field && request.picture && request.picture->GetPath(source) && !source.isEmpty() &&
            ModelPicturesIsLinkField(field) && !IsFailureCode(project->GetResult())) {
            XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
            link.m_link.SetText(oldLink.isEmpty() ? source : oldLink);
            ApplyObject(field, &link, 0, parent);
        }
    }
    if (IsFailureCode(project->GetResult())) {
        step.Cancel();
        ModelPicturesTell(parent, nmTextObjectText::kPictureNotSet);
        return false;
    }
    if (IsFailureCode(step.End())) {
        ModelPicturesTell(parent, nmTextObjectText::kPictureNotSet);
        return false;
    }
    return true;
}

bool CZTModel::MakePictureFromPng(XPtr<kvxpu::IPUPicture> &out, const QByteArray &png)
{
    auto *project = m_pProject ? dynamic_cast<CProject *>(m_pProject) : nullptr;
    return project && !png.isEmpty() &&
           project->MakePictureFromData(out, zt::eImgPng, std::uint32_t(png.size()),
                                        png.constData(), QString()) &&
           out;
}

bool CZTModel::ChooseImageFile(CZTPictureRequest &request, QWidget *parent)
{
    auto *project = m_pProject ? dynamic_cast<CProject *>(m_pProject) : nullptr;
    if (!project)
        return false;
    std::u16string file(kModelPicturesFileBuffer, u'\0');
    QString source;
    if (request.picture && request.picture->GetPath(source) && !source.isEmpty())
        source.left(kModelPicturesFileBuffer - 1)
            .toStdU16String()
            .copy(file.data(), kModelPicturesFileBuffer - 1);
    const std::u16string filter = clientString(mst::kPictureFilter).toStdU16String();
    const std::u16string title = clientString(mst::kSelectPicture).toStdU16String();
    tagXOFN ofn;
    ofn.hwndOwner = parent; // without one the dialog stands for the main window's
    ofn.flags = kModelPicturesDialogFlags;
    ofn.extraFlags =
        (request.options & 0x2) ? kModelPicturesExtraFlagsSecond : kModelPicturesExtraFlags;
    ofn.title = title.c_str();
    ofn.filter = filter.c_str();
    ofn.file = file.data();
    ofn.maxFile = kModelPicturesFileBuffer;
    ofn.helpId = request.kind == CZTPictureRequest::rkField ? kModelPicturesFieldHelp
                                                            : kModelPicturesOtherHelp;
    if (!CommonGetOpenFileName(ofn))
        return false; // cancelled
    const QString chosen = QString::fromUtf16(file.c_str());
    if (chosen.isEmpty())
        return false;
    // A file, or an address the dialog's "Open as Link" gave.
    const int sourceKind = ofn.saveType == kModelPicturesAddressChoice && ofn.fileType == 1 ? 2 : 1;
    request.source = chosen; // kept when it gives no picture too: the caller may say why
    XPtr<kvxpu::IPUPicture> picture;
    if (!project->MakePicture(picture, chosen, sourceKind) || !picture || !picture->GetImage())
        return false;
    request.picture = picture;
    request.cleared = false;
    return true;
}

} // namespace kvx
