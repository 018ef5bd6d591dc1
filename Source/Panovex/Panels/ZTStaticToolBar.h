#pragma once
// CZTStaticToolBar: a row of tool buttons that sits inside a panel or a dialog and that the
// keyboard can work: with the focus on the bar, Left and Right move a highlight over the
// buttons (wrapping round), Space sends the highlighted button's command to the bar's owner
// (nothing when that button is disabled). A click sends the button's command the same way. It
// never shows an overflow button: the buttons are its own, not those of a QToolBar.

#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QHBoxLayout;
class QToolButton;

namespace kvx {

namespace nmZTUI::ToolBar {

class CZTStaticToolBar : public QWidget
{
public:
    explicit CZTStaticToolBar(QWidget *parent = nullptr);
    ~CZTStaticToolBar() override;

    /// Adds a button sending `command`; answers its index.
    int AddButton(std::uint32_t command, const QIcon &icon, const QString &text);
    /// Removes the button at `index`: a negative index removes nothing and answers 0; answers
    /// 1 when a button went, 0 when there was none there.
    virtual int RemoveButton(int index, bool flag = false);
    /// Enables each button as `enabled` answers for its command.
    void EnableButtons(const std::function<bool(std::uint32_t)> &enabled);
    /// Removes the button sending `command`; answers whether there was one.
    bool RemoveCommandButton(std::uint32_t command);
    int GetButtonsCount() const { return static_cast<int>(m_buttons.size()); }
    QToolButton *GetButton(int index) const;
    std::uint32_t GetButtonCommand(int index) const;

    /// The window commands go to: the one set, else the parent window.
    QWidget *GetOwner() const;
    void SetOwner(QWidget *owner) { m_owner = owner; }

    /// The keyboard-highlighted button, -1 for none.
    int GetHighlightIndex() const { return m_nHighlight; }
    bool IsButtonHighlighted(int index) const;

protected:
    /// Steps the highlight by `step`, wrapping in both directions; answers the new index. A bar
    /// without buttons keeps its index.
    virtual int DoStepIndex(int step);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setHighlighted(int index, bool on);
    void sendCommand(int index);

    struct CButton
    {
        QToolButton *button;
        std::uint32_t command;
    };
    QHBoxLayout *m_layout;
    std::vector<CButton> m_buttons;
    QWidget *m_owner = nullptr;
    int m_nHighlight = -1;
    int m_nLit = -1; ///< the button that shows the highlight now
};

} // namespace nmZTUI::ToolBar

} // namespace kvx
