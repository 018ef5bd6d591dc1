#pragma once
// CGdiPlusPictureControl: one picture shown unscaled at the top-left corner of the control,
// in place of a placeholder control of a dialog (DoFrom). A picture larger than the control
// is cut at its edges; around a smaller one the control shows its own background. Without a
// picture it paints nothing of its own.

#include <QtWidgets/QWidget>

#include <memory>

class QImage;

namespace kvx::nsUI {

class CGdiPlusPictureControl : public QWidget
{
public:
    explicit CGdiPlusPictureControl(QWidget *parent = nullptr);
    ~CGdiPlusPictureControl() override;

    /// A new control in `placeholder`'s place within `parent` (the placeholder hidden), with
    /// `id` as its object name and a copy of `bitmap` as its picture. The caller keeps the
    /// control alive by holding the pointer; a control its parent deleted first is not
    /// deleted again. Empty, nothing changed, when an argument is missing.
    static std::shared_ptr<CGdiPlusPictureControl> DoFrom(QWidget *placeholder, QWidget *parent,
                                                          unsigned int id, const QImage *bitmap);

    /// Replaces the picture; the control shares it.
    void SetGdiplusBitmap(std::shared_ptr<const QImage> picture);
    const std::shared_ptr<const QImage> &GdiplusBitmap() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<const QImage> m_picture;
};

} // namespace kvx::nsUI
