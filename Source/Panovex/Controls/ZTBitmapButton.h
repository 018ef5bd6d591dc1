#pragma once
// CZTBitmapButton: a button painted from pictures: a normal, a selected, a focus and a
// disabled image, each optional but the normal one. It draws the image of its state over the
// button face, unscaled at the top left; with transparency on, pixels of exactly the
// transparent colour (the normal image's top-left pixel) are left out so the face shows
// through. Without a focus image it makes one: the normal image with a dotted black focus
// rectangle.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>

#include <cstdint>

namespace kvx {

class CZTBitmapButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kTransparent = 0x00000001u;
    static constexpr std::uint32_t kFocusRect = 0x10010000u;
    static constexpr std::uint32_t kFocusRectGiven = 0x10020000u;
    static constexpr std::uint32_t kTransparentTaken = 0x10040000u;

    explicit CZTBitmapButton(QWidget *parent = nullptr);
    ~CZTBitmapButton() override;

    /// Takes each image that is not null: the normal one replaces the previous one; without a
    /// focus image the focus rectangle is set up and a focus image made from the normal one.
    void LoadBitmaps(const QImage &normal, const QImage &selected = {},
                     const QImage &focus = {});
    /// The image drawn while the button is disabled.
    void SetDisabledBitmap(const QImage &disabled) { m_disabled = disabled; update(); }

    /// Clears every flag, then: kFocusRect sets up the focus rectangle, kTransparent takes
    /// the transparent colour from the normal image.
    void SetFlags(std::uint32_t flags);
    std::uint32_t GetFlags() const { return m_flags; }
    /// Kept only while transparency is on.
    void SetTransparentColor(const QColor &color);
    QColor GetTransparentColor() const { return m_transparent; }
    /// The caller's focus rectangle; the focus image is made again with it.
    void SetFocusRect(const QRect &rect);
    QRect GetFocusRect() const { return m_focusRect; }
    /// Not 0: the selected image is drawn whatever the state.
    void SetSelectStatus(int status);
    int GetSelectStatus() const { return m_selectStatus; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initFocusRect();
    void initTransparent();
    void makeFocusImage();

    int m_selectStatus = 0;
    QColor m_transparent;
    QImage m_normal;
    QImage m_selected;
    QImage m_focus;
    QImage m_disabled;
    QImage m_composed;
    QRect m_focusRect;
    std::uint32_t m_flags = 0;
};

} // namespace kvx
