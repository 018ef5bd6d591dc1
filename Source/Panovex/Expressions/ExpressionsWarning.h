#pragma once
// CExpressionsWarning: before field types change or fields and items go, the list of the
// stored criteria the change touches (groups, reports, conditional formatting, chart rules,
// conditional sub-charting, and items to be deleted), last found first, with OK to go on and
// Cancel to stop. CheckExpressions finds the touched criteria by the formula engine's type
// check against the planned field types and shows the warning through the prompter.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class QTreeWidget;

namespace expression {
class CFieldTypesMap;
}

namespace kvx {

class XProject;

class CExpressionsWarning : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5407;
    static constexpr unsigned kListId = 5211;

    /// The answers of CheckExpressions.
    enum EResult : int {
        erNothingTouched = 2, ///< no line: no dialog was shown
        erConfirmed = 6,      ///< closed with OK
        erCancelled = 7,      ///< closed any other way
    };

    /// One line of the list.
    struct CheckResult
    {
        QString text;
    };

    CExpressionsWarning(const std::vector<CheckResult> &lines, QWidget *parent);

    /// The criteria of `project` that the planned `types` touch, and the `deleted` items,
    /// shown over `parent` when there is any.
    static int CheckExpressions(XProject *project, expression::CFieldTypesMap &types,
                                QWidget *parent, const QStringList &deleted);
    /// The lines CheckExpressions would show, in the order it finds them.
    static std::vector<CheckResult> TouchedLines(XProject *project,
                                                 expression::CFieldTypesMap &types,
                                                 const QStringList &deleted);
    /// Shows `lines` modally through the prompter: 6 on OK, 7 otherwise; 2 without lines.
    static int ShowLines(const std::vector<CheckResult> &lines, QWidget *parent);

    QTreeWidget *List() const { return m_list; }

protected:
    void OnInitDialog() override;

private:
    const std::vector<CheckResult> &m_lines;
    QTreeWidget *m_list = nullptr;
};

} // namespace kvx
