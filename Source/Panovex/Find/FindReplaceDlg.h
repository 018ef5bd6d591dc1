#pragma once
// CFindReplaceDlg: the Replace page. The text to find and its replacement, "&Replace" (the
// next match replaced, the default), "Rep&lace All" (every match, one step), "Fin&d Next"
// (the next match, nothing replaced), "M&ore >>" / "L&ess <<" opening and closing its More
// part (CFindReplaceMore), and Cancel; a label lists the match-case and whole-word options
// while the More part is closed. The text to find is the Find page's too, and it cannot be
// typed while blank fields are replaced. The page shows in the Replace mode. Its OK action
// replaces once and closes the window.

#include "Panovex/Find/FindPage.h"
#include "Panovex/Find/Binders.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nsFind {

class CFindReplaceMore;
class IFindSettingsContainer;

class CFindReplaceDlg final : public QWidget, public IFindPage
{
public:
    static constexpr unsigned kTemplateId = 13255;

    CFindReplaceDlg(IFindSettingsContainer *container, QWidget *parent);
    ~CFindReplaceDlg() override;

    void OnOK() override;
    void OnCancel() override;
    void Unbind() override;
    QWidget *Window() override { return this; }
    void RestoreFocus() override;

    /// Runs one search with the search and replace types given, both set back after.
    void RunWithTypes(int searchType, int replaceType);

    QLineEdit *FindWhatEdit() const { return m_findWhat; }
    QLineEdit *ReplaceWithEdit() const { return m_replaceWith; }
    QPushButton *MoreButton() const { return m_more; }
    QLabel *OptionsLabel() const { return m_options; }
    CFindReplaceMore *MorePart() const { return m_morePart; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateLabel();

    IFindSettingsContainer *m_container;
    QLineEdit *m_findWhat;
    QLineEdit *m_replaceWith;
    QPushButton *m_replace;
    QPushButton *m_replaceAll;
    QPushButton *m_more;
    QPushButton *m_findNext;
    QPushButton *m_cancel;
    QLabel *m_options;
    CFindReplaceMore *m_morePart;
    QPointer<QWidget> m_lastFocus;
    QPointer<QWidget> m_restoreFocus; // where the focus returns when the page shows
    bool m_shown = false; // the page is the one shown
    Utils::Binders m_binders;
};

} // namespace nsFind
