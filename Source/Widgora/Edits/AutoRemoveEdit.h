#pragma once
// CAutoRemoveEdit: the in-place editor an owner shows over a label: it takes the label's font
// and alignment from a text style, and when the user ends the edit it tells the owner through
// autoEditDone and hides itself. Return or the focus leaving commits a change (nothing is
// sent when the text was not changed); a handler that answers negative refuses, and the
// edit stays shown and focused with its whole text selected; the change then counts as
// asked, so only a new change asks again. Escape drops the change, hides the edit and sends
// the cancel notice. Any text can be typed (the number filter is bypassed), and Return and
// Escape reach the edit inside a dialog.
//
// The font the edit had before the first SetTextStyle is put back when the edit is
// destroyed.

#include "Panovex/ValueEntry/DblEd.h"
#include "Widgora/Edits/AutoEditNotice.h"

#include <QtCore/QObject>
#include <QtGui/QFont>

#include <optional>

namespace kvx {

class CTextStyle;

class CAutoRemoveEdit : public CDblEd
{
    Q_OBJECT

public:
    explicit CAutoRemoveEdit(QWidget *parent = nullptr);
    ~CAutoRemoveEdit() override;

    /// The style's horizontal alignment and font (its height in points, scaled by the edit's
    /// horizontal resolution). Another alignment than the edit's drops a pending change.
    void SetTextStyle(const CTextStyle &style, bool redraw = true);
    /// Whether nothing waits to be committed.
    bool IsUnchanged() const { return m_unchanged; }
    /// The font the edit had before its first SetTextStyle, when it had one.
    const std::optional<QFont> &SavedFont() const { return m_savedFont; }

signals:
    /// The end of an edit; a handler refusing a commit sets `*answer` negative.
    void autoEditDone(kvx::EAutoEditAction action, QWidget *edit, int *answer);

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// Commits a pending change; false when the owner refused.
    bool update();

    QFont m_ownFont;
    std::optional<QFont> m_savedFont;
    bool m_unchanged = true;
};

} // namespace kvx
