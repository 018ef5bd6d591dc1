#pragma once
// CProjectContentsPage: the "Contents" page of the project properties sheet: the charts of
// the project by their names, in the order of their tabs. It changes nothing.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <QtCore/QStringList>

class QListWidget;

namespace kvx {

class XProject;

class CProjectContentsPage final : public CExtPropertyPage
{
public:
    explicit CProjectContentsPage(XProject *project);

    /// The charts' names as the page lists them.
    const QStringList &ChartNames() const { return m_names; }
    /// The names of the charts of `project`'s first scenario, in their order.
    static QStringList ChartNamesOf(XProject *project);

protected:
    void OnInitDialog() override;

private:
    QStringList m_names;
    QListWidget *m_list = nullptr;
};

} // namespace kvx
