#pragma once
// CDisplayModeBtn: the display-mode button of the Reports panel's strip: a push button that
// shows the display-mode picture at its left and the panel's current mode as its text, with
// the library's hand cursor. It holds no data: a click reaches the strip, which opens the panel's menu.

#include <QtWidgets/QPushButton>

namespace kvx {

class CDisplayModeBtn final : public QPushButton
{
public:
    /// The library's picture the button shows.
    static constexpr unsigned int kPicture = 12885;
    static constexpr int kPictureSize = 16;
    /// The library's cursor over the button and its hot spot.
    static constexpr unsigned int kCursor = 276;
    static constexpr int kCursorHotX = 6;
    static constexpr int kCursorHotY = 0;

    explicit CDisplayModeBtn(QWidget *parent = nullptr);
    ~CDisplayModeBtn() override;
};

} // namespace kvx
