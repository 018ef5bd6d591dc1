#pragma once
// CArrowButton: a push button that shows a small chevron, pointing up or down, in its middle
// on the button's own face (the chevron's magenta ground is left out).

#include <QtWidgets/QPushButton>

#include <cstdint>

namespace kvx {

class CArrowButton : public QPushButton
{
    Q_OBJECT

public:
    /// The library's pictures of the chevrons, 11 x 6 pixels on magenta.
    static constexpr std::uint32_t kDownChevronBitmap = 13079;
    static constexpr std::uint32_t kUpChevronBitmap = 13080;

    explicit CArrowButton(bool up, QWidget *parent = nullptr);
    ~CArrowButton() override;

    bool isUp() const { return m_up; }

private:
    void loadChevron();

    bool m_up;
};

} // namespace kvx
