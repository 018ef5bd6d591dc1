#pragma once
// CHtmlProfDlg: the HTML page of the profile settings dialog: the profile's HTML template (a
// path or an address), chosen with Browse, or written anew by "Save HTML profile as..." from
// the project's fields (every field a "[@Field@]" reference; ANSI or Unicode), and the
// profile's advanced options (grid lines do not apply to a page). The dialog's OK is enabled
// while the template field is not empty and the project has a field.

#include "Smorvale/Model/XPtr.h"
#include "Widgora/Profiles/IProfileMethodHelper.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtCore/QString>


namespace kvx {

class CProfileDlg;
class XProfile;
class XProject;

class CHtmlProfDlg final : public IProfileMethodHelper
{
public:
    static constexpr unsigned kTemplateId = 4598;
    static constexpr int kTemplateEditId = 5365;
    static constexpr int kBrowseId = 5367;
    static constexpr int kSaveAsId = 5369;
    static constexpr int kAdvancedId = 5439;
    static constexpr int kHelpId = 115;

    CHtmlProfDlg(XProfile *copy, XProject *project, CProfileDlg *owner);
    ~CHtmlProfDlg() override;

    // IProfileMethodHelper
    bool CreatePage(QWidget *host) override;
    /// The field's text becomes the copy's template when it differs; false without a copy.
    bool CommitPage() override;
    bool ActivatePage() override;
    bool GetMinTrackSize(QSize *out) const override;

    /// Browse: the open dialog on the field's path (an address's part after "://").
    void OnBrowse();
    /// Save HTML profile as: the save dialog with its encoding choice, then SaveTemplateTo.
    void OnSaveAs();
    void OnAdvanced();
    /// Takes `path` as the template: "file://" and the path, the copy marked modified.
    void TakeBrowsed(const QString &path);
    /// Writes the generated template of the project's fields to `path` (`unicode`: UTF-16
    /// with a byte-order mark, else the system's code page) and puts "file://" and the path
    /// into the field; false, the user told and nothing changed, when the file cannot be made.
    bool SaveTemplateTo(const QString &path, bool unicode);
    /// The path the open dialog is offered for `text`.
    static QString BrowsePathOf(const QString &text);

    QLineEdit *TemplateEdit() const { return m_edit; }
    QPushButton *Button(int id) const;
    void UpdateOk();

private:
    XPtr<XProfile> m_copy;
    XPtr<XProject> m_project;
    CProfileDlg *m_owner;
    QString m_text;
    QPointer<QWidget> m_page;
    QPointer<QLineEdit> m_edit;
    QPointer<QPushButton> m_browse;
    QPointer<QPushButton> m_saveAs;
    QPointer<QPushButton> m_advanced;
};

} // namespace kvx
