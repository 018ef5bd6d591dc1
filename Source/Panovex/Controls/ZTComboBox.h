#pragma once
// CZTComboBox: a combo box that shows its whole text as a tip when the text does not fit its
// text area (never over the drop button); its drop-down list is a CZTListBox, whose items do
// the same.

#include <QtWidgets/QComboBox>

namespace kvx {

class CZTListBox;

class CZTComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CZTComboBox(QWidget *parent = nullptr);
    ~CZTComboBox() override;

    /// The tip at `point` (widget coordinates): -1 outside the text area; 0, with
    /// `tipText` emptied, when the text fits; 1 with the whole text and the text area as the
    /// tip's rectangle when it is cut off.
    int OnToolHitTest(const QPoint &point, QString *tipText, QRect *toolRect) const;
    /// The text area: the box less its drop button.
    QRect textArea() const;
    CZTListBox *listBox() const { return m_listBox; }

protected:
    bool event(QEvent *event) override;

private:
    CZTListBox *m_listBox;
};

} // namespace kvx
