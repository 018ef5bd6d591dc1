#include "ZentrelClient/View/ProjectProps.h"

#include "ZentrelClient/Texts/ProjectPropsTexts.h"

namespace kvx {
namespace {

int &projectPropsLastPage()
{
    static int page = 0;
    return page;
}

} // namespace

CProjectProps::CProjectProps(QWidget *parent)
    : CExtPropertySheet(projectPropsString(nmProjectPropsText::kCaption), parent, 0, false)
{
    setObjectName(QStringLiteral("ProjectProps"));
}

int CProjectProps::LastPage()
{
    return projectPropsLastPage();
}

void CProjectProps::SelectLastPage()
{
    const int page = projectPropsLastPage();
    SetActivePage(page >= 0 && page < GetPageCount() ? page : 0);
}

void CProjectProps::accept()
{
    const int page = GetActiveIndex();
    CExtPropertySheet::accept();
    // Only a sheet that closed with OK moves the remembered page.
    if (result() == QDialog::Accepted)
        projectPropsLastPage() = page;
}

} // namespace kvx
