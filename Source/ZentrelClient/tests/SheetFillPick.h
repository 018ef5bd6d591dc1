#pragma once
// A colour picked on a format sheet as a user picks it: the picker clicked, a named colour of
// its popup clicked; for the fill, the Color and Lines page shown first.

#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test {

/// The `cell`-th named colour of `picker`'s popup, clicked as a user clicks it; 0 without a
/// picker or popup.
inline std::uint32_t pickPickerColour(CColorPicker *picker, int cell)
{
    using nmZTUI::Popup::CColorGridPopup;
    EXPECT_NE(picker, nullptr);
    if (!picker)
        return 0;
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, picker->height() / 2));
    QCoreApplication::processEvents();
    CColorGridPopup *popup = picker->OpenPopup();
    EXPECT_NE(popup, nullptr);
    if (!popup)
        return 0;
    const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, cell);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                      popup->ItemRect(CColorGridPopup::itColor, cell).center());
    QCoreApplication::processEvents();
    return colour;
}

/// The colour picked on the sheet's Color and Lines page (shown first); 0 when the sheet has
/// no such page.
inline std::uint32_t pickSheetFill(CXNewPropSheet &sheet, int cell = 4)
{
    CXBoxFmtPg *page = nullptr;
    for (int i = 0; i < sheet.FormatPageCount() && !page; ++i)
        page = dynamic_cast<CXBoxFmtPg *>(sheet.FormatPage(i));
    EXPECT_NE(page, nullptr);
    if (!page)
        return 0;
    sheet.SetActivePage(page);
    return pickPickerColour(dynamic_cast<CColorPicker *>(page->Picker(CXBoxFmtPg::idFill)), cell);
}

} // namespace kvx::test
