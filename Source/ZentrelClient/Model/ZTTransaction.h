#pragma once
// CZTTransaction: the guard of one undo step on a document's chart model. It begins the step
// (now, or later through Begin), and ends it when it goes out of scope unless End or Cancel
// did; a guard without a model does nothing and its End answers 10. Guards nest through the
// model's project: an inner guard's End answers 0 and leaves the step open, and only the
// outermost End closes the one undo entry, named by the outermost guard unless a caller
// replaces the name (AddText).

#include <QtCore/QString>

namespace kvx {

class CZTModel;

class CZTTransaction
{
public:
    /// Nearly every caller: (model, name) — begun at once, undoable, end option 0. The end
    /// option is the model's force flag at End: the closing work runs (and observers hear) even
    /// when the step changed nothing, and the modified flag is left as it was.
    CZTTransaction(CZTModel *model, const QString &name, void *origin = nullptr,
                   bool beginNow = true, bool undoable = true, bool endOption = false);
    /// Ends the step when it is still open.
    virtual ~CZTTransaction();
    CZTTransaction(const CZTTransaction &) = delete;
    CZTTransaction &operator=(const CZTTransaction &) = delete;

    /// Begins the step; nothing on an open guard or without a model.
    void Begin(const QString &name, void *origin = nullptr, bool undoable = true);
    /// Ends the step with `hint` (a number the observers read: how much to rebuild); 10 when
    /// the guard is not open, else the model's answer.
    int End(int hint = 0, bool replaceHint = false);
    /// Rolls the step back (nobody is told); nothing when not open.
    void Cancel();
    /// Renames the open step when it has no name yet or `replace`; false when not open.
    bool AddText(const QString &text, bool replace);

    bool IsOpen() const { return m_bOpen; }

private:
    CZTModel *m_pModel;
    bool m_bOpen = false;
    bool m_bEndOption;
};

} // namespace kvx
