#include "Stepmora/Texts/DialogTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmDialogText {
namespace {

const zt::platform::StringTableRegistration dialogTexts(nmSheetText::kLibrary, {
    {kSpacingInches, "Spacing (in inches)"},
    {kSpacingMm, "Spacing (in mm)"},
    {kManagerSpacing, "&Manager spacing"},
    {kCoWorkerSpacing, "&Co-worker spacing"},
    {kGroupSpacing, "&Group spacing"},
    {kApplyTo, "Apply to"},
    {kEntireChart, "Entire ch&art"},
    {kActiveSubChart, "Ac&tive sub-chart"},
    {kSelection, "&Selection"},
    {kRestoreDefaults, "Restore &Defaults"},
});

} // namespace

QString dialogString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmSheetText::kLibrary), id);
}

} // namespace kvx::nmDialogText
