#pragma once
// COpenPictureDialog: the open dialog for the pictures of boxes and profiles. Its submit
// button carries a menu with "Open" (the file, as any open dialog) and "Open as Link": a
// typed Internet address (http, https or ftp with a host, as QUrl reads it) or the selected
// file, kept once the picture has loaded through the image manager (a download is waited
// for); a picture that cannot be loaded shows "Image not found." and the dialog stays. The
// preview pane is always offered; whether it shows is kept apart from the plain dialog's.

#include "Panovex/FileDialogs/ZTFileDialog.h"

namespace zt {
class IZtImgMgr;
}

namespace kvx {

class COpenPictureDialog final : public CZTFileDialog
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kMenu = 12822;
    static constexpr std::uint32_t kImageNotFoundText = 12227;
    /// The option word the dialog always runs with: the preview offered.
    static constexpr unsigned int kOptions = 0x12;

    /// `options` is not used: the dialog runs with kOptions.
    COpenPictureDialog(const QString &defaultExt, const QString &fileName, unsigned int ofnFlags,
                       const QString &filter, QWidget *parent, unsigned int options);
    ~COpenPictureDialog() override;

    bool IsUrl() const override { return SaveType() == 1; }
    QString Url() const override;
    bool IsSaveRecentPathEnabled() const override { return !m_isInternet; }

    /// Whether `text` is an Internet address: http, https or ftp with a host.
    static bool IsInternetAddress(const QString &text);
    bool IsInternet() const { return m_isInternet; }
    QString Link() const { return m_link; }
    /// The image manager, once "Open as Link" made it.
    zt::IZtImgMgr *ImageManager() const { return m_manager; }

    void OnOpenPicture();
    void OnOpenPictureLink();

protected:
    void SaveState() override;

private:
    zt::IZtImgMgr *m_manager = nullptr;
    bool m_isInternet = false;
    QString m_link;
};

} // namespace kvx
