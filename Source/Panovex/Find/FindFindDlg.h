#pragma once
// CFindFindDlg: the Find page. The text to find, whether the search selects every matching
// box ("&Select all matching boxes") or goes to the next one ("Go to f&irst matching box"),
// the default button (its caption "&Find All" or "&Find Next" as the choice says) and Cancel;
// a label lists the match-case and whole-word options that are on. The page shows in the
// Find mode; coming back to it focuses the control that had the focus last (the text first).
// Its OK action searches and keeps the window open; Cancel closes the window.

#include "Panovex/Find/FindPage.h"
#include "Panovex/Find/Binders.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nsFind {

class IFindSettingsContainer;

class CFindFindDlg final : public QWidget, public IFindPage
{
public:
    static constexpr unsigned kTemplateId = 13112;

    CFindFindDlg(IFindSettingsContainer *container, QWidget *parent);
    ~CFindFindDlg() override;

    void OnOK() override;
    void OnCancel() override;
    void Unbind() override;
    QWidget *Window() override { return this; }
    void RestoreFocus() override;

    QLineEdit *FindWhatEdit() const { return m_findWhat; }
    QPushButton *DefaultButton() const { return m_ok; }
    QLabel *OptionsLabel() const { return m_options; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IFindSettingsContainer *m_container;
    QLineEdit *m_findWhat;
    QRadioButton *m_selectAll;
    QRadioButton *m_goToFirst;
    QPushButton *m_advanced;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QLabel *m_options;
    QPointer<QWidget> m_lastFocus;
    QPointer<QWidget> m_restoreFocus; // where the focus returns when the page shows
    bool m_shown = false; // the page is the one shown
    Utils::Binders m_binders;
};

} // namespace nsFind
