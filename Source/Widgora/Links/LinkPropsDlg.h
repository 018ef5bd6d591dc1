#pragma once
// CLinkPropsDlg: "Hyperlink Properties", the small dialog in which the user edits a
// hyperlink's title and its link (a file path or an address); "..." chooses an existing file
// as the link. ShowLinkPropsDlg runs it over a box's or a text's hyperlink.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>

class QLineEdit;
class QPushButton;

namespace kvx {

class CLinkPropsDlg : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 5248;
    /// The help id without a global one.
    static constexpr int kHelpId = 5;

    explicit CLinkPropsDlg(QWidget *parent = nullptr);
    ~CLinkPropsDlg() override;

    void SetLink(const QString &link);
    void GetLink(QString &link) const;
    void SetTitle(const QString &title);
    void GetTitle(QString &title) const;
    /// The title is shown but cannot be changed.
    void DisableTitle();

    int GetHelpID() const override;

    QLineEdit *TitleEdit() const { return m_titleEdit; }
    QLineEdit *LinkEdit() const { return m_linkEdit; }
    QPushButton *BrowseButton() const { return m_browse; }

    /// OK: the edits' texts become the link and (unless disabled) the title.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    /// "...": an existing file chosen becomes the link.
    void OnBrowse();

    QString m_link;
    QString m_title;
    bool m_titleDisabled = false;
    QLineEdit *m_titleEdit = nullptr;
    QLineEdit *m_linkEdit = nullptr;
    QPushButton *m_browse = nullptr;
};

/// Runs "Hyperlink Properties" over `link` and `title`: the link made one line, the title's
/// breaks shown as backslash and n. True on OK, with `link` (and, unless `titleFixed`,
/// `title`) holding what the user left; false on Cancel with both unchanged.
bool ShowLinkPropsDlg(QString &link, QString &title, bool titleFixed, QWidget *parent = nullptr);

} // namespace kvx
