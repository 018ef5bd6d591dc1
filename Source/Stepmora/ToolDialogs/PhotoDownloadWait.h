#pragma once
// PhotoManager::CPhotoDownloadWait: the wait for the photo manager's pending downloads: a
// "Downloading..." window over the (disabled) parent with a Cancel button (Escape on it too)
// while the image manager finishes its downloads through its own network layer. Nothing that
// arrives is ever run: the bytes are only read as pictures.

#include "ImageHelper/ZtImgMgr.h"

class QWidget;

namespace kvx::PhotoManager {

class CZtImgAbortImpl final : public zt::IZtImgAbort
{
public:
    bool isAborted() override { return m_aborted; }
    void Abort() { m_aborted = true; }

private:
    bool m_aborted = false;
};

class CPhotoDownloadWait
{
public:
    /// Waits for the downloads of `manager`; true when they ended, false when the user gave
    /// up. A wait with nothing pending answers true at once.
    static bool Run(zt::IZtImgMgr *manager, QWidget *parent, const QString &caption = {});
};

} // namespace kvx::PhotoManager
