#pragma once

// The box content the program's process tests give a generated organisation: every box shows a
// "Staff" label over its person's surname, set box by box through the engine's style command as
// the user's box layout command does (optionally also sized by its content).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/tests/support/OrgFields.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/tests/BoxContentLayouts.h"

namespace kvx::test {

/// Gives every box of `generator` the label-over-surname layout; with `sizedByContent` each box
/// also sizes itself to it. False when the layout or a command failed.
inline bool ShowStaffOverSurname(CProject &project, COrgGenerator &generator,
                                 bool sizedByContent = false)
{
    boxcontent::CContentLayout layout(&project);
    const int surname = int(generator.Fields().Fields()[COrgFields::surnameField]->GetId());
    bool shown = layout.root != nullptr;
    if (shown) {
        layout.SetGrid(2, 1);
        shown = layout.Place(0, 0, QStringLiteral("Staff")) && layout.PlaceField(1, 0, surname);
    }
    for (CPosition *box : generator.Boxes()) {
        XPropAuto<CL6PosStyleProp> content(CL6PosStyle::mBoxLayout);
        content.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
        shown = shown && project.ExecuteCommand(XCommand(box, &content)) == 0;
        if (sizedByContent) {
            XPropAuto<CPosLayoutProp> sizing(CPosLayout::mAutoWidth | CPosLayout::mAutoHeight);
            sizing.m_options = poAutoWidth | poAutoHeight;
            shown = shown && project.ExecuteCommand(XCommand(box, &sizing)) == 0;
        }
    }
    return shown;
}

} // namespace kvx::test
