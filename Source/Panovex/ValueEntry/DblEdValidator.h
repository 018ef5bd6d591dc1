#pragma once
// CDblEdValidator: the decimal edit's guard of its text, whatever puts the text there (a paste
// from the context menu or the selection, a drop, an input method's commit, an undo): a text
// that the edit does not allow (CDblEd::IsAllowedText) is refused as a whole, so the edit keeps
// the text it had. While the edit checks a keystroke of its own the guard stands aside (the
// keystroke check puts the text back and beeps itself).

#include <QtGui/QValidator>

namespace kvx {

class CDblEd;

class CDblEdValidator final : public QValidator
{
public:
    /// `parent` owns the guard (the edit itself, as a rule).
    CDblEdValidator(const CDblEd &edit, QObject *parent);
    ~CDblEdValidator() override;

    State validate(QString &input, int &position) const override;

    /// Whether the guard stands aside; answers the former setting.
    bool SetStandingAside(bool aside);

private:
    const CDblEd &m_edit;
    bool m_standingAside = false;
};

} // namespace kvx
