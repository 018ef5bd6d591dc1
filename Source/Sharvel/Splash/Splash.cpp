#include "Sharvel/Splash/Splash.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// The banner's window: its picture at the top-left corner, nothing without one.
class SplashWindow final : public QWidget
{
public:
    explicit SplashWindow(const QImage &picture)
        : QWidget(nullptr,
                  Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
        , m_picture(picture)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setCursor(Qt::WaitCursor);
        setWindowTitle(QString::fromLatin1(CSplash::kWindowTitle));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_picture.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

CSplash::CSplash()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Hide(); });
}

CSplash::~CSplash() = default;

bool CSplash::LoadBitmapFile(const QString &path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    SetBitmap(picture);
    return !picture.isNull();
}

bool CSplash::SetBitmap(const QImage &picture)
{
    m_picture = picture;
    m_width = picture.isNull() ? 0 : picture.width();
    m_height = picture.isNull() ? 0 : picture.height();
    return true;
}

QWidget *CSplash::Show()
{
    Hide();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return nullptr;
    const QRect area = screen->availableGeometry();
    auto window = std::make_unique<SplashWindow>(m_picture);
    window->setFixedSize(m_width, m_height);
    // Halves rounded down, as integer division of the free space does.
    window->move(area.x() + (area.width() - m_width) / 2,
                 area.y() + (area.height() - m_height) / 2);
    window->show();
    window->repaint();
    m_window = std::move(window);
    return m_window.get();
}

bool CSplash::Hide()
{
    m_timer.stop();
    if (!m_window)
        return false;
    m_window.reset();
    return true;
}

void CSplash::StartTimer(int ms)
{
    m_timer.start(ms);
}

} // namespace kvx
