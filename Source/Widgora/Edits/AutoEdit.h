#pragma once
// CAutoEdit: a number edit that stays on its dialog and tells its owner when an edit that
// changed the text ends (the focus leaves it, or Return moves on), through autoEditDone. A
// handler that answers negative refuses: the edit takes the focus back with its whole text
// selected and keeps its change, so the next focus loss asks again. A text set through
// SetText is not a change. Plain Return moves to the next control (and so commits); Return
// with Ctrl or Shift stays in the edit and does not move on. Typed characters go through the
// number edit's filter.

#include "Panovex/ValueEntry/DblEd.h"
#include "Widgora/Edits/AutoEditNotice.h"

#include <QtCore/QObject>

namespace kvx {

class CAutoEdit : public CDblEd
{
    Q_OBJECT

public:
    explicit CAutoEdit(QWidget *parent = nullptr);
    ~CAutoEdit() override;

    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    /// Sets the text without marking it as changed.
    void SetText(const QString &text);
    /// Commits a change: true when there was none or the owner took it, false when it
    /// refused (the change stays pending).
    bool update();

signals:
    /// The end of an edit; a handler refusing a commit sets `*answer` negative.
    void autoEditDone(kvx::EAutoEditAction action, QWidget *edit, int *answer);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_changed = false;
};

} // namespace kvx
