#include "Stepmora/ToolDialogs/PhotoDownloadWait.h"

#include "Panovex/Dialogs/ZTDialog.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Stepmora/Texts/PhotoManagerTexts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx::PhotoManager {

using namespace nmPhotoManagerText;

bool CPhotoDownloadWait::Run(zt::IZtImgMgr *manager, QWidget *parent, const QString &caption)
{
    if (!manager || manager->isIdle())
        return true;
    CZtImgAbortImpl abort;
    CZTDialog progress(0, parent);
    // The parent takes no input while the wait runs (the wait's window stays usable).
    progress.setWindowModality(Qt::WindowModal);
    progress.setObjectName(QStringLiteral("photoDownloadWait"));
    progress.setWindowTitle(caption.isEmpty() ? photoManagerString(kDownloading) : caption);
    auto *layout = new QVBoxLayout(&progress);
    layout->addWidget(new QLabel(photoManagerString(kDownloadingText), &progress));
    auto *cancel = new QPushButton(photoManagerString(kCancel), &progress);
    cancel->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &progress, [&abort, &progress] {
        abort.Abort();
        progress.hide();
    });
    progress.show();
    progress.repaint();
    g_fnWaitForAllImgDownloading(manager, &abort);
    progress.hide();
    return !abort.isAborted();
}

} // namespace kvx::PhotoManager
