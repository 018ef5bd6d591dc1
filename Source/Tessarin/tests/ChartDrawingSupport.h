#pragma once
// A box drawing added to a generated organisation's chart as the user's edits add one, for the
// tests of the layout's placed parts.

#include "ChartTestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test {

/// A new box drawing on `rect` bound to `anchor` (null: the page), as the user's edits make it.
inline void addDrawing(CGeneratedChart &org, const CDRect &rect, XObj *anchor)
{
    auto *page = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(page, nullptr);
    XPtr<CDrawing> made;
    CChart::NewDrawing request;
    request.out = &made;
    request.binding = anchor ? anchor : org.subChart.Get();
    ASSERT_GE(page->AddDrawing(request), 0);
    ASSERT_TRUE(made);
    CDoingScope step(org.project.Get());
    const std::int16_t type = CDrawing::typeBox;
    made->SetFieldValue(CDrawing::tagType, &type, 0);
    made->SetRect(rect);
}

} // namespace kvx::test
