#pragma once
// CProjectProps: the project properties sheet of the chart window ("Project Properties", no
// Apply button). It opens on the page that was active when a sheet of any document last
// closed with OK (0 at the program's start); Cancel leaves that page as it was.

#include "Panovex/Dialogs/ExtPropertySheet.h"

namespace kvx {

class CProjectProps final : public CExtPropertySheet
{
public:
    explicit CProjectProps(QWidget *parent = nullptr);

    /// The page the next sheet opens on.
    static int LastPage();
    /// Opens on the remembered page once the pages are added.
    void SelectLastPage();

    void accept() override;
};

} // namespace kvx
