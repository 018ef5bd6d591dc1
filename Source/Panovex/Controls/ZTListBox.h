#pragma once
// CZTListBox: the drop-down list of a CZTComboBox (any list view will do): an item whose text
// is cut off shows its whole text as a tip. The tip is worked out only when the item under the
// mouse changes; leaving the list forgets the item.

#include <QtWidgets/QListView>

namespace kvx {

class CZTListBox : public QListView
{
    Q_OBJECT

public:
    explicit CZTListBox(QWidget *parent = nullptr);
    ~CZTListBox() override;

    /// The row last under the mouse, -2 for none.
    int lastItem() const { return m_lastItem; }
    /// The tip of that row: its whole text when cut off, empty when it fits.
    const QString &tipText() const { return m_tipText; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void itemUnderMouse(const QPoint &pos);

    QString m_tipText;
    int m_lastItem = -2;
};

} // namespace kvx
