#include "ZentrelClient/View/ProjectSummaryPage.h"

#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/ProjectPropsTexts.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace kvx {
namespace {

using namespace nmProjectPropsText;

/// The project style's member of each text, in the page's order.
constexpr std::int32_t kSummaryMembers[] = {CProjectStyle::mText1, CProjectStyle::mReportTitle,
                                            CProjectStyle::mText3, CProjectStyle::mText4,
                                            CProjectStyle::mText5};

XVariant &summaryValue(CProjectStyle &style, CProjectSummaryPage::EText which)
{
    switch (which) {
    case CProjectSummaryPage::Title:
        return style.m_text1;
    case CProjectSummaryPage::Company:
        return style.m_reportTitle;
    case CProjectSummaryPage::Manager:
        return style.m_text3;
    case CProjectSummaryPage::Contact:
        return style.m_text4;
    default:
        return style.m_text5;
    }
}

} // namespace

CProjectSummaryPage::CProjectSummaryPage(XProject *project)
    : CExtPropertyPage(0, projectPropsString(kSummaryTab))
    , m_project(project)
{
    for (int which = 0; which < TextCount; ++which)
        m_texts[std::size_t(which)] = ProjectText(project, EText(which));
}

QString CProjectSummaryPage::ProjectText(XProject *project, EText which)
{
    CProjectStyle style(kSummaryMembers[which]);
    if (!project || !project->GetProjectStyle(style) ||
        !(style.m_members & kSummaryMembers[which]))
        return {};
    const XVariant &value = summaryValue(style, which);
    return value.GetKind() == xvText ? value.GetText() : QString();
}

QString CProjectSummaryPage::Text(EText which) const
{
    return m_texts.at(std::size_t(which));
}

QWidget *CProjectSummaryPage::Field(EText which) const
{
    if (which == Comments)
        return m_comments;
    return which >= 0 && which < Comments ? m_lines[std::size_t(which)] : nullptr;
}

void CProjectSummaryPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *form = new QFormLayout(this);
    const std::uint32_t labels[] = {kTitleLabel, kCompanyLabel, kManagerLabel, kContactLabel};
    for (int which = 0; which < Comments; ++which) {
        auto *line = new QLineEdit(m_texts[std::size_t(which)], this);
        line->setObjectName(QStringLiteral("summary%1").arg(which));
        m_lines[std::size_t(which)] = line;
        form->addRow(projectPropsString(labels[which]), line);
    }
    m_comments = new QPlainTextEdit(m_texts[Comments], this);
    m_comments->setObjectName(QStringLiteral("summary%1").arg(int(Comments)));
    form->addRow(projectPropsString(kCommentsLabel), m_comments);
}

int CProjectSummaryPage::OnApply()
{
    for (int which = 0; which < Comments; ++which)
        if (m_lines[std::size_t(which)])
            m_texts[std::size_t(which)] = m_lines[std::size_t(which)]->text();
    if (m_comments)
        m_texts[Comments] = m_comments->toPlainText();
    return 0;
}

bool CProjectSummaryPage::ApplyChanges(CZTModel &model) const
{
    XProject *project = model.GetProject();
    if (!project || project != m_project)
        return false;
    std::int32_t changed = 0;
    for (int which = 0; which < TextCount; ++which)
        if (m_texts[std::size_t(which)] != ProjectText(project, EText(which)))
            changed |= kSummaryMembers[which];
    if (!changed)
        return false;
    XPropAuto<CProjectStyleProp> style(changed);
    for (int which = 0; which < TextCount; ++which)
        if (changed & kSummaryMembers[which])
            summaryValue(style, EText(which)).SetText(m_texts[std::size_t(which)]);
    CZTTransaction step(&model, projectPropsString(kStepName));
    if (IsFailureCode(model.ExecuteCommand(CZTCommand(static_cast<XObj *>(&style),
                                                      static_cast<XObj *>(project), nullptr, 0)))) {
        step.Cancel();
        return false;
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
