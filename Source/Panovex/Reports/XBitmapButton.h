#pragma once
// CXBitmapButton: a push button that shows one picture centred on the classic button frame (a
// 1-pixel black frame around the face, a focus rectangle 3 pixels inside when focused); the
// wizards use it as their file-browse button. The style's themed face is never taken: the
// classic frame is drawn everywhere. A null picture leaves the one shown.

#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>

namespace kvx {

class CXBitmapButton final : public QPushButton
{
public:
    /// The library's file-open picture, shown by default.
    static constexpr unsigned int kDefaultPicture = 12060;

    explicit CXBitmapButton(QWidget *parent = nullptr);
    ~CXBitmapButton() override;

    /// Shows `picture`; a null picture keeps the one shown.
    void SetBitmap(const QPixmap *picture);
    /// Shows the default picture.
    void SetFileOpenBmp();
    const QPixmap &Bitmap() const { return m_bitmap; }
    bool IsThemed() const { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_bitmap;
    QPixmap m_default;
};

} // namespace kvx
