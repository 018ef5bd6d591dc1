#pragma once
// CLinkStatic: a one-line text drawn as a link in the middle of its area, blue and underlined
// with the hand cursor, or black with the forbidden cursor once disabled with SetEnable. It
// reacts to the mouse either way: a release of the left button posts the click notice (code
// 78, value 513) to the receiver it was given. Every link static shares one font, made by the
// first one from the application's font, underlined and scaled by its height in percent.

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

#include <cstdint>

namespace kvx {

class CLinkStatic : public QLabel
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kClickCode = 78;
    static constexpr std::uint32_t kClickValue = 513;

    explicit CLinkStatic(QWidget *parent = nullptr);
    /// `fontPercent`: the shared font's height in percent of the application's font, taken
    /// only by the first link static made.
    explicit CLinkStatic(int fontPercent, QWidget *parent = nullptr);
    ~CLinkStatic() override;

    /// Blue with the hand cursor, or black with the forbidden cursor; still clickable.
    void SetEnable(bool enable);
    bool IsEnable() const { return m_enabled; }
    void SetFontHeight(int percent) { m_fontPercent = percent; }
    int GetFontHeight() const { return m_fontPercent; }
    void SetNotifyReceiver(QObject *receiver) { m_notifyReceiver = receiver; }
    QObject *GetNotifyReciver() const { return m_notifyReceiver; }
    /// The id the click notice names this control by.
    void SetDlgCtrlID(int id) { m_controlId = id; }
    int GetDlgCtrlID() const { return m_controlId; }

    /// The text on one line in the shared font, at the origin.
    QRect GetTextRect() const;
    /// Takes the size of the text and stands in the middle of `target` (parent coordinates).
    void MoveToCenter(const QRect &target);

    /// The font every link static draws with.
    static const QFont &SharedFont();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void initLinkStatic();

    QPointer<QObject> m_notifyReceiver;
    bool m_enabled = true;
    int m_fontPercent = 100;
    int m_controlId = 0;
};

} // namespace kvx
