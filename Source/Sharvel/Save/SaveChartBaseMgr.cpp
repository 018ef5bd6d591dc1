#include "Sharvel/Save/SaveChartBaseMgr.h"

#include "Panovex/Files/FDStrings.h"

namespace kvx {

void TSaveChartBaseMgr::GetSaveTypeText(int i, QString &text)
{
    switch (i) {
    case 0: text = CFDStrings::GetSaveProjectString(); break;
    case 1: text = CFDStrings::GetSaveChartString(); break;
    case 2: text = CFDStrings::GetSaveSubchartString(); break;
    case 3: text = CFDStrings::GetSaveSelectionString(); break;
    default: break;
    }
}

void TSaveChartBaseMgr::GetSaveTypeCaption(QString &text)
{
    text = CFDStrings::GetSaveWhatCaption();
}

} // namespace kvx
