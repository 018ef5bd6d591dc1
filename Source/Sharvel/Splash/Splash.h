#pragma once
// CSplash: the start-up banner, a frameless window that stays on top in the middle of the
// primary screen's available area and shows one picture read from a file, unscaled at its
// top-left corner. It goes by itself when its timer ends, or when the application hides it. It
// is a plain window of its own, not one of the shell's frames, so that it can show before the
// main frame exists. The object outlives its window and can show it again.
//
// A missing or unreadable picture leaves the banner without one: its window is still made, at
// 0 x 0 in the middle of the screen, and paints nothing. User-interface thread only.

#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <memory>

class QWidget;

namespace kvx {

class CSplash
{
public:
    /// The banner window's title.
    static constexpr const char *kWindowTitle = "Banner";

    CSplash();
    virtual ~CSplash();
    CSplash(const CSplash &) = delete;
    CSplash &operator=(const CSplash &) = delete;

    /// Reads the picture from `path` and makes it the banner's; false, the banner left without
    /// a picture, when the file cannot be read as one.
    bool LoadBitmapFile(const QString &path);
    /// Makes `picture` the banner's; a null picture leaves it without one.
    bool SetBitmap(const QImage &picture);

    /// Hides the banner's window, then shows a new one; the window, or null when none could be
    /// made.
    QWidget *Show();
    /// Destroys the banner's window; false when it had none.
    bool Hide();
    /// Hides the banner after `ms` milliseconds.
    void StartTimer(int ms);

    QWidget *Window() const { return m_window.get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const QImage &Picture() const { return m_picture; }

private:
    std::unique_ptr<QWidget> m_window;
    int m_width = 0;
    int m_height = 0;
    QImage m_picture;
    QTimer m_timer;
};

} // namespace kvx
