#pragma once
// CPageSetupSpin: the up-down arrows beside an edit of the page setup. A click tells its delta
// as the up-down control does: -1 for the up arrow, 1 for the down arrow.

#include <QtWidgets/QWidget>

#include <functional>

class QToolButton;

namespace kvx {

class CPageSetupSpin final : public QWidget
{
public:
    explicit CPageSetupSpin(QWidget *parent = nullptr);
    ~CPageSetupSpin() override;

    void SetOnDelta(std::function<void(int)> onDelta) { m_onDelta = std::move(onDelta); }
    QToolButton *UpButton() const { return m_up; }
    QToolButton *DownButton() const { return m_down; }

private:
    QToolButton *m_up;
    QToolButton *m_down;
    std::function<void(int)> m_onDelta;
};

} // namespace kvx
