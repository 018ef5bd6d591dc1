#pragma once
// CXBasePicker: the base of the dialogs' drop-down pickers, a control drawn as a combo box
// (QStyle's combo-box frame and arrow) that asks its derived class for a popup when it is
// clicked or gets the Down key, and hands the popup's outcome to its owner as signals with the
// value and the control id: choosing sends pickerClose, selEndOk and selChange in that order,
// cancelling pickerClose then selEndCancel. The popup reports to the picker through
// handleSelEndOK, handleSelEndCancel and handleSelChange. In the undefined state only the
// background is drawn. Its text is the widget's window text (setWindowTitle); an outside
// drawer (IDrawExtendedText) may draw it instead.
// The owner dialog keeps its active look while the popup is open: a Qt popup does not
// deactivate its window, so NotifyActivatedWnd only tells a window that is not active (an
// activation event posted to it, which redraws it as active) and leaves an active one alone.

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <QtCore/QPointer>

#include <cstdint>

class QPainter;
class QStyleOptionMenuItem;

namespace kvx {

class IDrawExtendedText;

class CXBasePicker : public QWidget
{
    Q_OBJECT

public:
    explicit CXBasePicker(QWidget *parent = nullptr);
    ~CXBasePicker() override;

    void setActive(bool active);
    bool isActive() const { return m_active; }
    void setTrackSel(bool track) { m_trackSel = track; }
    bool isTrackSel() const { return m_trackSel; }
    void SetUndefinedState(bool undefined);
    bool isUndefinedState() const { return m_undefined; }
    void setControlId(int id) { m_controlId = id; }
    int controlId() const { return m_controlId; }
    /// The outside drawer of the text (not owned; none by default).
    void setDrawExtendedText(IDrawExtendedText *drawer) { m_extendedText = drawer; }
    /// Finds the window the picker belongs to (its top-level ancestor), or none while the
    /// picker has no parent; run at creation and whenever the parent changes.
    void InitActivatedWnd();
    QWidget *activatedWnd() const { return m_activatedWnd; }
    /// Keeps the activated window looking active while the popup is open (see above).
    void NotifyActivatedWnd();
    /// The drop-arrow part, in widget coordinates.
    QRect arrowRect() const;

    /// The popup chose `value`: inactive, then pickerClose, selEndOk and selChange.
    bool handleSelEndOK(std::uintptr_t value);
    /// The popup was cancelled: inactive, then pickerClose and selEndCancel.
    bool handleSelEndCancel(std::uintptr_t value);
    /// The popup's current value changed: selChange.
    bool handleSelChange(std::uintptr_t value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pickerClose(std::uintptr_t value, int controlId);
    void selEndOk(std::uintptr_t value, int controlId);
    void selEndCancel(std::uintptr_t value, int controlId);
    void selChange(std::uintptr_t value, int controlId);

protected:
    /// Shows the derived picker's popup under `windowRect` (global coordinates); the base
    /// shows none and becomes inactive again.
    virtual void doPopup(const QRect &windowRect);
    virtual void drawBkgnd(QPainter &painter, const QRect &rect);
    virtual void drawSample(QPainter &painter, const QRect &rect);
    virtual void drawWindowText(QPainter &painter, const QRect &rect);
    /// The text to draw, its rectangle (within `rect`) and its colour: the window text,
    /// `rect` and the button text colour; no text in the undefined state.
    virtual void getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour);
    /// Draws one item of a derived picker's popup menu its own way; whether it did. The base
    /// draws none, so the menu draws the item.
    virtual bool DoDrawMenuItemImpl(QPainter &painter, const QStyleOptionMenuItem &item);
    /// The size the picker takes for `size`: at least the thumb height inside its frame and
    /// room for two arrows.
    QSize pickerSize(const QSize &size) const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void openPopup();

    bool m_active = false;
    bool m_trackSel = false;
    bool m_undefined = false;
    int m_controlId = 0;
    QPointer<QWidget> m_activatedWnd;
    IDrawExtendedText *m_extendedText = nullptr;
};

} // namespace kvx
