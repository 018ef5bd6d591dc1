#include "Panovex/FileDialogs/OpenPictureDialog.h"

#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/FileDialogs/FileDialogProfile.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexMenus.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>

#include <vector>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration openPictureDialogTexts(
    "Panovex", {{COpenPictureDialog::kImageNotFoundText, "Image not found."}});

const CPanovexMenuRegistration openPictureDialogMenu(
    COpenPictureDialog::kMenu,
    {{0, 0,
      {{nmCommand::kPictureOpen, nmCommand::kPictureOpen, {}},
       {nmCommand::kPictureOpenLink, nmCommand::kPictureOpenLink, {}}}}});

} // namespace

COpenPictureDialog::COpenPictureDialog(const QString &defaultExt, const QString &fileName,
                                       unsigned int ofnFlags, const QString &filter,
                                       QWidget *parent, unsigned int)
    : CZTFileDialog(true, defaultExt, fileName, ofnFlags, filter, parent, kOptions)
{
    SetPreviewShownValue(zt::platform::getProfileInt(
                             QLatin1String(FileDialog::kSection),
                             QLatin1String(FileDialog::kPicturePreviewEntry), 1) != 0);
    // The submit button's two commands, each the dialog's own action.
    if (CWindowCommands *commands = CWindowCommands::Of(this)) {
        commands->Handle(nmCommand::kPictureOpen, [this] { OnOpenPicture(); });
        commands->Handle(nmCommand::kPictureOpenLink, [this] { OnOpenPictureLink(); });
    }
    std::vector<CPanovexLoadedMenuItem> menu;
    if (loadPanovexMenu(kMenu, menu) && !menu.empty()) {
        for (const CPanovexLoadedMenuItem &item : menu.front().popup)
            if (item.command != 0)
                SubmitButton()->AddMenuItem(item.command, item.text.left(1024));
    }
}

COpenPictureDialog::~COpenPictureDialog()
{
    if (m_manager)
        m_manager->release();
}

QString COpenPictureDialog::Url() const
{
    return IsUrl() && !m_link.isEmpty() ? m_link : QString();
}

bool COpenPictureDialog::IsInternetAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("ftp");
}

void COpenPictureDialog::OnOpenPicture()
{
    SetSaveTypeValue(0);
    Submit();
}

void COpenPictureDialog::OnOpenPictureLink()
{
    SetSaveTypeValue(1);
    const QString text = FileNameText().trimmed();
    if (IsInternetAddress(text)) {
        m_isInternet = true;
        m_link = text;
        SetFileTypeValue(1);
    } else {
        m_isInternet = false;
        SetFileTypeValue(0);
        m_link = CurrentPathName();
    }
    if (!m_manager)
        m_manager = zt::g_fnCreateImgMgr(nullptr, 5, true);
    if (m_manager) {
        zt::IZtImage *image =
            m_link.isEmpty() ? nullptr
                             : (m_isInternet ? m_manager->getUrlImage(m_link, true)
                                             : m_manager->getLocalImage(m_link, true));
        bool loaded = false;
        if (image) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            g_fnWaitForImgDownloading(image);
            QGuiApplication::restoreOverrideCursor();
            const int state = image->getState();
            loaded = state == zt::eStateReady || state == zt::eStateDownloaded;
            image->release();
        }
        if (!loaded) {
            SetSaveTypeValue(0);
            zt::platform::prompter().Message(this, panovexString(kImageNotFoundText),
                                             windowTitle(), zt::platform::MB_OK,
                                             zt::platform::MB_ICONWARNING);
            return;
        }
    }
    AcceptPath(m_link);
}

void COpenPictureDialog::SaveState()
{
    if (m_manager) {
        m_manager->release();
        m_manager = nullptr;
    }
    const QString section = QLatin1String(FileDialog::kSection);
    zt::platform::writeProfileInt(section, QLatin1String(FileDialog::kPicturePreviewEntry),
                                  IsPreviewShown() ? 1 : 0);
    zt::platform::writeProfileInt(section, QLatin1String(FileDialog::kViewModeEntry), ViewMode());
}


} // namespace kvx
