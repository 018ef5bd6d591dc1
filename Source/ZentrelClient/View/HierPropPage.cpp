#include "ZentrelClient/View/HierPropPage.h"

#include "Corvalin/Model/Author.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XVersion.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ProjectPropsTexts.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace kvx {
namespace {

using namespace nmProjectPropsText;

/// The project style's member of each project text, in the page's order.
constexpr std::int32_t kSummaryMembers[] = {CProjectStyle::mText1, CProjectStyle::mReportTitle,
                                            CProjectStyle::mText3, CProjectStyle::mText4,
                                            CProjectStyle::mText5};

XVariant &summaryValue(CProjectStyle &style, CHierPropPage::EText which)
{
    switch (which) {
    case CHierPropPage::Title:
        return style.m_text1;
    case CHierPropPage::Company:
        return style.m_reportTitle;
    case CHierPropPage::Manager:
        return style.m_text3;
    case CHierPropPage::Contact:
        return style.m_text4;
    default:
        return style.m_text5;
    }
}

XVersion *versionOf(XProject *project)
{
    auto *own = dynamic_cast<XChProject *>(project);
    return own ? own->GetVersion() : nullptr;
}

/// The newest author of the project: its name and e-mail (both empty without one).
void newestAuthor(XProject *project, QString &name, QString &email)
{
    name.clear();
    email.clear();
    XVersion *version = versionOf(project);
    XPtr<XIterator> authors;
    if (version)
        version->GetAuthors(&authors);
    if (!authors)
        return;
    authors->xiRestart();
    for (XPtr<XObj> each; authors->Next(each);) {
        if (auto *author = dynamic_cast<XAuthor *>(each.Get())) {
            name = QString::fromUtf16(author->GetName());
            email = QString::fromUtf16(author->GetEmail());
        }
    }
}

} // namespace

CHierPropPage::CHierPropPage(CZTModel *model)
    : CExtPropertyPage(0, projectPropsString(kSummaryTab))
    , m_project(model ? model->GetProject() : nullptr)
{
    for (int which = 0; which < kProjectTexts; ++which)
        m_texts[std::size_t(which)] = ProjectText(m_project, EText(which));
    newestAuthor(m_project, m_texts[Author], m_texts[AuthorEmail]);
}

QString CHierPropPage::ProjectText(XProject *project, EText which)
{
    if (which >= kProjectTexts) {
        QString name, email;
        newestAuthor(project, name, email);
        return which == Author ? name : which == AuthorEmail ? email : QString();
    }
    CProjectStyle style(kSummaryMembers[which]);
    if (!project || !project->GetProjectStyle(style) ||
        !(style.m_members & kSummaryMembers[which]))
        return {};
    const XVariant &value = summaryValue(style, which);
    return value.GetKind() == xvText ? value.GetText() : QString();
}

QString CHierPropPage::Text(EText which) const
{
    return m_texts.at(std::size_t(which));
}

QWidget *CHierPropPage::Field(EText which) const
{
    if (which == Comments)
        return m_comments;
    return which >= 0 && which < TextCount ? m_lines[std::size_t(which)] : nullptr;
}

void CHierPropPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *form = new QFormLayout(this);
    const auto line = [this, form](EText which, std::uint32_t label) {
        auto *edit = new QLineEdit(m_texts[std::size_t(which)], this);
        edit->setObjectName(QStringLiteral("summary%1").arg(int(which)));
        m_lines[std::size_t(which)] = edit;
        form->addRow(projectPropsString(label), edit);
    };
    line(Author, kAuthorLabel);
    line(AuthorEmail, kAuthorEmailLabel);
    line(Title, kTitleLabel);
    line(Contact, kContactLabel);
    line(Manager, kManagerLabel);
    line(Company, kCompanyLabel);
    m_comments = new QPlainTextEdit(m_texts[Comments], this);
    m_comments->setObjectName(QStringLiteral("summary%1").arg(int(Comments)));
    form->addRow(projectPropsString(kCommentsLabel), m_comments);
}

int CHierPropPage::OnApply()
{
    for (int which = 0; which < TextCount; ++which)
        if (m_lines[std::size_t(which)])
            m_texts[std::size_t(which)] = m_lines[std::size_t(which)]->text();
    if (m_comments)
        m_texts[Comments] = m_comments->toPlainText();
    return 0;
}

bool CHierPropPage::HasChanges() const
{
    for (int which = 0; which < kProjectTexts; ++which)
        if (m_texts[std::size_t(which)] != ProjectText(m_project, EText(which)))
            return true;
    QString name, email;
    newestAuthor(m_project, name, email);
    return versionOf(m_project) &&
           (m_texts[Author].trimmed() != name || m_texts[AuthorEmail].trimmed() != email);
}

bool CHierPropPage::ApplyChanges(CZTModel &model) const
{
    XProject *project = model.GetProject();
    if (!project || project != m_project)
        return false;
    std::int32_t changed = 0;
    for (int which = 0; which < kProjectTexts; ++which)
        if (m_texts[std::size_t(which)] != ProjectText(project, EText(which)))
            changed |= kSummaryMembers[which];
    // Spaces around the author's name and e-mail are never kept.
    QString oldName, oldEmail;
    newestAuthor(project, oldName, oldEmail);
    const QString name = m_texts[Author].trimmed();
    const QString email = m_texts[AuthorEmail].trimmed();
    XVersion *version = versionOf(project);
    const bool authorChanged = version && (name != oldName || email != oldEmail);
    if (!changed && !authorChanged)
        return false;

    CZTTransaction step(&model, projectPropsString(kStepName));
    if (authorChanged) {
        version->AddAuthor(name, email);
        // The program's user whose name was the author's takes the new name.
        XIFHolder *holder = project->GetHolder();
        XUserInfo *users = holder ? holder->getUserInfo() : nullptr;
        QString user;
        if (users && name != oldName) {
            users->CurrentUser(user);
            if (user == oldName)
                users->ChangeUser(name);
        }
    }
    if (changed) {
        XPropAuto<CProjectStyleProp> style(changed);
        for (int which = 0; which < kProjectTexts; ++which)
            if (changed & kSummaryMembers[which])
                summaryValue(style, EText(which)).SetText(m_texts[std::size_t(which)]);
        if (IsFailureCode(model.ExecuteCommand(CZTCommand(
                static_cast<XObj *>(&style), static_cast<XObj *>(project), nullptr, 0)))) {
            step.Cancel();
            return false;
        }
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
