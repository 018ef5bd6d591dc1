#pragma once
// The item-list dialogs' tests: the application's format sheet as a dialog's Format button
// reaches it, setting the text size of what the catalogue shows and closing with OK.

#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"

#include <optional>

namespace kvx::test {

class CSizeSheet final : public IXPropSheetCallBack
{
public:
    int doListPropSheet(CStdPropList *, QWidget *, unsigned) override { return 2; }
    int doInfoPropSheet(CXPropInfo *info, QWidget *, unsigned, CStdPropList *) override
    {
        ++shown;
        std::optional<CXTextSink> text = info ? info->getText() : std::nullopt;
        if (!text || !text->SetPointSize(points))
            return 2;
        return 1;
    }
    int shown = 0;
    int points = 22;
};

} // namespace kvx::test
