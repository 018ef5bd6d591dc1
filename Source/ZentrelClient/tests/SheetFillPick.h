#pragma once
// A fill colour picked on a format sheet's Color and Lines page as a user picks it: the page
// shown, its fill picker clicked, the fifth named colour of the popup clicked.

#include "Stepmora/Pages/XBoxFmtPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test {

/// The colour picked; 0 when the sheet has no Color and Lines page.
inline std::uint32_t pickSheetFill(CXNewPropSheet &sheet)
{
    using nmZTUI::Popup::CColorGridPopup;
    CXBoxFmtPg *page = nullptr;
    for (int i = 0; i < sheet.FormatPageCount() && !page; ++i)
        page = dynamic_cast<CXBoxFmtPg *>(sheet.FormatPage(i));
    EXPECT_NE(page, nullptr);
    if (!page)
        return 0;
    sheet.SetActivePage(page);
    auto *picker = dynamic_cast<CColorPicker *>(page->Picker(CXBoxFmtPg::idFill));
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, picker->height() / 2));
    QCoreApplication::processEvents();
    CColorGridPopup *popup = picker->OpenPopup();
    EXPECT_NE(popup, nullptr);
    if (!popup)
        return 0;
    const std::uint32_t colour = popup->ItemColor(CColorGridPopup::itColor, 4);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                      popup->ItemRect(CColorGridPopup::itColor, 4).center());
    QCoreApplication::processEvents();
    return colour;
}

} // namespace kvx::test
