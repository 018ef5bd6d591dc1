#pragma once
// CHierPropPage: the "Summary" page of the project properties sheet: the chart's author (name
// and e-mail, the newest entry of the project's author list) and the project's title,
// company, manager, contact information and comments, as the project keeps them. The sheet's
// OK keeps what was typed; ApplyChanges then writes what differs from the project in one
// undoable step "Project properties" (nothing, and no step, when nothing differs).

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <QtCore/QString>

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace kvx {

class CZTModel;
class XProject;

class CHierPropPage final : public CExtPropertyPage
{
public:
    /// The texts of the page, in their order: the project's five, then the author's two.
    enum EText : int { Title, Company, Manager, Contact, Comments, Author, AuthorEmail, TextCount };
    static constexpr int kProjectTexts = Author;

    explicit CHierPropPage(CZTModel *model);

    /// The text of `which` as the page holds it (the project's until the page is edited).
    QString Text(EText which) const;
    /// The field of `which`; null before the page is shown.
    QWidget *Field(EText which) const;
    /// The project's text of `which`.
    static QString ProjectText(XProject *project, EText which);
    /// Whether what the page holds differs from the project.
    bool HasChanges() const;
    /// Writes what differs from the project through `model`; false when nothing was written.
    bool ApplyChanges(CZTModel &model) const;

    int OnApply() override;

protected:
    void OnInitDialog() override;

private:
    XProject *m_project;
    std::array<QString, TextCount> m_texts;
    std::array<QLineEdit *, TextCount> m_lines{};
    QPlainTextEdit *m_comments = nullptr;
};

} // namespace kvx
