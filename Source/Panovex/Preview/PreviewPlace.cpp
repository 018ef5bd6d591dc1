#include "Panovex/Preview/PreviewPlace.h"

#include "Panovex/Preview/MFC6PreviewView.h"
#include "Panovex/Preview/ZTPreviewDialogBar.h"

#include <QtCore/QEvent>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CPreviewPlace::CPreviewPlace(QWidget *main, CZTPreviewDialogBar *bar, CMFC6PreviewView *preview)
    : QWidget(main)
    , m_main(main)
    , m_preview(preview)
    , m_bar(bar)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (bar)
        layout->addWidget(bar);
    if (preview)
        layout->addWidget(preview, 1);
    if (auto *window = qobject_cast<QMainWindow *>(main))
        m_covered = window->centralWidget();
}

CPreviewPlace::~CPreviewPlace()
{
    if (m_main)
        m_main->removeEventFilter(this);
}

void CPreviewPlace::Cover()
{
    if (m_main)
        m_main->installEventFilter(this);
    follow();
    show();
    raise();
}

void CPreviewPlace::follow()
{
    if (!m_main)
        return;
    setGeometry(m_covered ? m_covered->geometry() : m_main->rect());
}

bool CPreviewPlace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_main &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        follow();
    return QWidget::eventFilter(watched, event);
}

} // namespace kvx
