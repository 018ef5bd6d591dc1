#pragma once
// CFDStrings: the display strings of the save-type managers, loaded once per process and
// copied out on every call.

#include <QtCore/QString>

namespace kvx {

class CFDStrings
{
public:
    static QString GetSaveProjectString() { return GetString(0); }
    static QString GetSaveChartString() { return GetString(1); }
    static QString GetSaveSubchartString() { return GetString(2); }
    static QString GetSaveSelectionString() { return GetString(3); }
    static QString GetSaveWhatCaption() { return GetString(4); }
    static QString GetSaveEncodingCaption() { return GetString(5); }
    static QString GetSaveAnsi() { return GetString(6); }
    static QString GetSaveUnicode() { return GetString(7); }

protected:
    /// String `index` (0 to 7) of the cache; empty for another index.
    static QString GetString(int index);
};

} // namespace kvx
