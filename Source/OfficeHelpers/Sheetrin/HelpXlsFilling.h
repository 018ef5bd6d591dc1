#pragma once
// IHelpXlsFilling: what a reader of a workbook's rows asks of the object it fills: the file
// to read, whether the first row is left out, whether the sheet is a value-mapping list, and
// one call per data row with the key, the mapped text and whether the row is the default.

#include <QtCore/QString>

namespace kvx {

class IHelpXlsFilling
{
public:
    virtual void AddRow(const QString &key, const QString &mapsTo, bool isDefault) = 0;
    virtual bool SkipFirstRow() = 0;
    virtual QString GetFileName() = 0;
    /// Not asked by the readers here.
    virtual int GetFillKind() { return 2; }
    virtual bool IsMapList() { return true; }

protected:
    ~IHelpXlsFilling() = default;
};

} // namespace kvx
