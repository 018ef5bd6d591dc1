#include "Widgora/Backgrounds/BasePictThings.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/ImagePreview.h"
#include "Widgora/Texts/FillEffectsTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <string>

namespace kvx {

namespace ft = nmFillText;
namespace pf = zt::platform;

namespace {

constexpr int kFileChars = 260;
constexpr int kOpenHelpId = 2;

/// The file name without folder and extension.
QString baseName(const QString &name)
{
    return CBasePictThings::fileTitle(name);
}

} // namespace

CBasePictThings::~CBasePictThings() = default;

QString CBasePictThings::fileTitle(const QString &name)
{
    qsizetype cut = name.lastIndexOf(u'\\');
    if (cut < 0)
        cut = name.lastIndexOf(u'/');
    QString title = cut >= 0 ? name.mid(cut + 1) : name;
    const qsizetype dot = title.lastIndexOf(u'.');
    if (dot >= 0)
        title.truncate(dot);
    return title;
}

bool CBasePictThings::canHoldPicture(const CBackground &value)
{
    return bool(value.m_picture);
}

void CBasePictThings::nameFromValue(const CBackground &value)
{
    kvxpu::IPUPicture *picture = value.m_picture.Get();
    if (!picture)
        return;
    const std::uint8_t kind = picture->GetSourceKind();
    if (kind == 3) {
        // The picture object's own stored name.
        m_name.clear();
        if (auto *object = dynamic_cast<XObject *>(picture)) {
            XVariant name;
            object->GetDisplayName(name);
            m_name = name.GetText();
        } else {
            m_name = QStringLiteral("--invalid name--");
        }
        if (m_name.isEmpty())
            m_name = ft::fillString(ft::kEmbedded);
        return;
    }
    QString path;
    if (picture->GetPath(path) && !path.isEmpty()) {
        m_name = path;
        m_link = true;
        m_address = kind == 2;
    }
}

CBasePictThings::EMade CBasePictThings::makePicture(CBackground &value, const QString &name,
                                                    bool link, bool address,
                                                    CBackgroundSheet &sheet,
                                                    XPtr<kvxpu::IPUPicture> &out)
{
    out = nullptr;
    kvxpu::IPUPicture *holder = value.m_picture.Get();
    if (!holder)
        return mdNoHolder;
    const auto tell = [&](std::uint32_t text, const QString &second = {}) {
        QString message = ft::fillString(text).arg(name);
        if (!second.isEmpty())
            message = message.arg(second);
        pf::prompter().Message(getOwnerWindow(), message, sheet.windowTitle(), pf::MB_OK,
                               pf::MB_ICONERROR);
    };
    zt::IZtImgMgr *manager = sheet.getZtImgMgr();
    zt::IZtImage *image = nullptr;
    if (manager) {
        image = address ? manager->getUrlImage(name, true) : manager->getLocalImage(name, true);
        if (image && address)
            g_fnWaitForImgDownloadingWithin(image, kDownloadLimitMs);
    }
    zt::ImgInfo info{};
    if (!image || image->getState() == zt::eStateFailed || !image->getImgInfo(info)) {
        tell(ft::kPictureUnreadable);
        return mdNoImage;
    }
    if (link) {
        XPtr<kvxpu::IPUPicture> made;
        if (!holder->PictureFromName(made, name, address ? 2 : 1) || !made) {
            tell(ft::kPictureUnreadable);
            return mdNoImage;
        }
        out = made;
        return mdMade;
    }
    zt::EImgType type{};
    std::unique_ptr<pf::MemoryStream> data = image->createStreamFile(type, true);
    if (!data || data->bytes().isEmpty()) {
        tell(ft::kPictureUnreadable);
        return mdNoImage;
    }
    if (data->bytes().size() > kMaxBytes) {
        tell(ft::kPictureTooLarge, QString::number(kMaxBytes / (1024 * 1024)));
        return mdTooLarge;
    }
    XPtr<kvxpu::IPUPicture> made;
    if (!holder->PictureFromData(made, int(type), std::uint32_t(data->bytes().size()),
                                 data->bytes().constData(), baseName(name)) ||
        !made) {
        tell(ft::kPictureUnreadable);
        return mdNoImage;
    }
    out = made;
    return mdMade;
}

void CBasePictThings::browse(CBackground &value, CBackgroundSheet &sheet)
{
    std::u16string file(kFileChars, u'\0');
    if (!m_name.isEmpty()) {
        const std::u16string current = m_name.left(kFileChars - 1).toStdU16String();
        std::copy(current.begin(), current.end(), file.begin());
    }
    const bool texture = getFileKind() == 2;
    std::u16string folder;
    if (m_name.isEmpty() && texture)
        folder = QDir::toNativeSeparators(pf::dataFolder() + QStringLiteral("Textures"))
                     .toStdU16String();
    const std::u16string title =
        ft::fillString(texture ? ft::kSelectTexture : ft::kSelectPicture).toStdU16String();
    const std::u16string filter =
        ft::fillString(texture ? ft::kTextureFilter : ft::kPictureFilter).toStdU16String();
    CImagePreview preview;
    tagXOFN ofn;
    ofn.hwndOwner = getOwnerWindow();
    ofn.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    ofn.extraFlags = 0x12;
    ofn.initialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.title = title.c_str();
    ofn.filter = filter.c_str();
    ofn.file = file.data();
    ofn.maxFile = kFileChars;
    ofn.preview = &preview;
    ofn.helpId = kOpenHelpId;
    const bool accepted = CommonGetOpenFileName(ofn) != 0;
    const QString chosen = QString::fromStdU16String(file.c_str());
    // A cancelled dialog or an empty choice changes nothing.
    if (!accepted || chosen.isEmpty())
        return;
    m_name = chosen;
    m_link = ofn.saveType == 1;
    m_address = ofn.fileType == 1;
    XPtr<kvxpu::IPUPicture> made;
    if (makePicture(value, m_name, m_link, m_address, sheet, made) != mdMade)
        return;
    value.m_picture = made;
    value.m_fitting = (value.m_fitting & ~0xFF) | 30;
    if (value.m_fitting & 0x200) {
        value.m_sizeX = 0.0;
        value.m_sizeY = 0.0;
    }
    afterBrowse();
}

bool CBasePictThings::commitPicture(CBackground &value, const QString &name,
                                    CBackgroundSheet &sheet)
{
    if (name.isEmpty()) {
        if (!m_picture)
            return false;
        value.m_picture = m_picture;
        return true;
    }
    value.m_type = getBackgroundType();
    if (m_committed && m_committedName == name && m_committedLink == m_link) {
        value.m_picture = m_committed;
        return true;
    }
    XPtr<kvxpu::IPUPicture> made;
    if (makePicture(value, name, m_link, m_link && m_address, sheet, made) == mdMade) {
        value.m_picture = made;
        m_committed = made;
        m_committedName = name;
        m_committedLink = m_link;
    }
    return true;
}

void CBasePictThings::syncPicture(CBackground &value, const QString *name)
{
    value.m_type = getBackgroundType();
    if (name) {
        m_name = *name;
        m_picture = nullptr;
        if (kvxpu::IPUPicture *holder = value.m_picture.Get())
            holder->PictureFromName(m_picture, m_name, 1);
        return;
    }
    m_picture = value.m_picture;
    m_name.clear();
    if (kvxpu::IPUPicture *picture = m_picture.Get(); picture && picture->GetSourceKind() != 3) {
        QString path;
        if (picture->GetPath(path))
            m_name = path;
    }
}

} // namespace kvx
