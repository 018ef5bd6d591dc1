#include "Stepmora/Pages/PhotoSizePg.h"

#include "Stepmora/Texts/PicturePageTexts.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QLayout>

namespace kvx::PhotoManager {

CPhotoSizePg::CPhotoSizePg(XProperty *property)
    : CXPicture7Pg(property)
{
    setObjectName(QStringLiteral("photoSizePage"));
    const QString title = nmPicturePageText::picturePageString(nmPicturePageText::kPhotoSizePage);
    SetTemplate(QSize(260, 200), title);
    SetTitle(title);
}

CPhotoSizePg::~CPhotoSizePg() = default;

void CPhotoSizePg::OnInitDialog()
{
    CXPicture7Pg::OnInitDialog();
    m_initialised = true;
}

void CPhotoSizePg::resizeEvent(QResizeEvent *event)
{
    CXPicture7Pg::resizeEvent(event);
    if (m_initialised)
        doResize();
}

void CPhotoSizePg::doResize()
{
    // The page's layout keeps each control's anchor (left, centre, right) for the new width.
    if (QLayout *controls = layout()) {
        controls->invalidate();
        controls->activate();
    }
}

} // namespace kvx::PhotoManager
