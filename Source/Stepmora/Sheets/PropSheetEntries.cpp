#include "Stepmora/Sheets/PropSheetEntries.h"

#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "Stepmora/Pages/XProfileFmtPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/ProfileFormatTexts.h"
#include "Stepmora/Texts/SheetTexts.h"

#include <QtWidgets/QDialog>

namespace kvx::nmFormatSheets {
namespace {

QString captionOf(unsigned captionId, std::uint32_t fallback)
{
    const QString text = captionId ? nmSheetText::sheetString(captionId) : QString();
    return text.isEmpty() ? nmSheetText::sheetString(fallback) : text;
}

int run(CXNewPropSheet &sheet)
{
    return zt::platform::prompter().RunModal(&sheet) == QDialog::Accepted ? kOk : kCancelled;
}

} // namespace

int DoXPropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType, unsigned captionId,
                      CPropSheetBehavior *behavior, bool lineLimit)
{
    CXNewPropSheet sheet(captionOf(captionId, nmSheetText::kProperties), list, parent);
    sheet.SetBehavior(behavior);
    sheet.SetLineLimitAllowed(lineLimit);
    sheet.BuildPages(pageType);
    return run(sheet);
}

int DoXBoxPropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType,
                         unsigned captionId, bool keepScope, bool sizingBanned)
{
    CXNewPropSheet sheet(captionOf(captionId, nmSheetText::kBoxProperties), list, parent);
    sheet.SetBoxSheet(true);
    sheet.SetSizingBanned(sizingBanned);
    if (!keepScope)
        sheet.SetScope(CXNewPropSheet::amActiveSubChart);
    sheet.BuildPages(pageType);
    const int result = run(sheet);
    return result != kCancelled || sheet.IsTextApplied() ? sheet.GetScope() : kCancelled;
}

int DoXLinePropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType,
                          unsigned captionId, bool keepScope, bool scopePanel)
{
    CXNewPropSheet sheet(captionOf(captionId, nmSheetText::kLineProperties), list, parent);
    sheet.SetLineSheet(true);
    sheet.SetScopePanel(scopePanel);
    if (!keepScope)
        sheet.SetScope(CXNewPropSheet::amActiveSubChart);
    sheet.BuildPages(pageType);
    return run(sheet);
}

int DoXProfileProperties(CStdPropList *list, QWidget *parent)
{
    CXNewPropSheet sheet(captionOf(nmProfileFormatText::kSheetCaption, nmSheetText::kProperties),
                         list, parent);
    if (list && list->GetEvent())
        sheet.AddOwnPage(std::make_unique<CXProfileFmtPg>(list), true);
    return run(sheet);
}

int DoXPicturePropSheetModal(CStdPropList *list, QWidget *parent, const QString &caption)
{
    CXNewPropSheet sheet(caption.isEmpty() ? nmSheetText::sheetString(nmSheetText::kProperties)
                                           : caption,
                         list, parent);
    sheet.BuildPages(CXPicture7Pg::kPgType);
    return run(sheet);
}

void SetLastActivePropPage(int kind)
{
    CXNewPropSheet::SetLastActivePage(kind);
}

} // namespace kvx::nmFormatSheets
