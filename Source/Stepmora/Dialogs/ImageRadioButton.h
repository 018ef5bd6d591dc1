#pragma once
// CImageRadioButton: a radio button that shows a pictogram after its mark and, while the mouse
// is over it, puts its status text into the caller's status bar.

#include <QtWidgets/QRadioButton>

#include <cstdint>

namespace kvx {

class IDrawStatusString;

class CImageRadioButton final : public QRadioButton
{
public:
    /// `textId` names the status text in the library's table; -1 takes the general one.
    CImageRadioButton(IDrawStatusString *sink, int textId, const QString &text,
                      QWidget *parent);

    const QString &StatusText() const { return m_status; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    IDrawStatusString *m_sink;
    QString m_status;
};

} // namespace kvx
