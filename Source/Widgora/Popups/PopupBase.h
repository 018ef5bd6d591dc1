#pragma once
// CPopupBase: the base window of the library's own drop-down galleries (not menus): a popup
// that leaves the window it drops down from active, lets only the navigation keys reach the
// gallery (the arrows, Escape, Space, Return and Enter; any other key does nothing), closes
// through DisposePopup on any Alt key, and moves a proposed rectangle into the work area of the
// monitor under it before it shows there.

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

namespace kvx {

class CPopupBase : public QWidget
{
public:
    explicit CPopupBase(QWidget *owner = nullptr);
    ~CPopupBase() override;

    /// A rectangle the derived gallery keeps (the control it drops from); empty at first.
    void SetAuxRect(const QRect &rect) { m_auxRect = rect; }
    const QRect &GetAuxRect() const { return m_auxRect; }

    /// Closes the popup: the gallery restores its starting value and ends its selection.
    virtual void DisposePopup() = 0;

    /// Moves `rect` into the work area of the monitor nearest its top-left corner.
    static void ClipWindowRect(QRect &rect);
    /// Moves `rect` into `workArea`, keeping its size: out on the right, it moves left by the
    /// excess; then out on the left, its left edge goes to the work area's; then out at the
    /// bottom, it moves up by its own height and 16 pixels more (above the control it drops
    /// down from).
    static void ClipWindowRect(QRect &rect, const QRect &workArea);

    /// Whether `key` reaches the gallery (the navigation keys).
    static bool IsPassedKey(int key);

protected:
    bool event(QEvent *event) override;

private:
    QRect m_auxRect;
};

} // namespace kvx
