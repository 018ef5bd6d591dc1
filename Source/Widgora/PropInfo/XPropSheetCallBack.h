#pragma once
// IXPropSheetCallBack: how library code opens the application's format property sheet, for a
// property list or for a whole catalogue (a dialog's Format button). The application registers
// itself with CXPropInfo::setGlobalPropSheetCallBack; the catalogue only keeps the pointer.

class QWidget;

namespace kvx {

class CStdPropList;
class CXPropInfo;

class IXPropSheetCallBack
{
public:
    /// The flag of doListPropSheet for the composite profile's format sheet (the list holds
    /// its box look, the names' text look and its profile style).
    static constexpr unsigned kCompositeProfileSheet = 0x1;
    /// The sheet for `list`; 1 when it closed with OK.
    virtual int doListPropSheet(CStdPropList *list, QWidget *parent, unsigned flags) = 0;
    /// The sheet for `info`'s categories (over `list` when given); 1 when it closed with OK.
    virtual int doInfoPropSheet(CXPropInfo *info, QWidget *parent, unsigned flags,
                                CStdPropList *list) = 0;
    /// The formulas sheet for the field definition whose formula and field-definition style
    /// `list` holds, `parent` being "Define Fields"; 1 after OK. None here: 2.
    virtual int doFormulasPropSheet(CStdPropList *list, QWidget *parent)
    {
        (void)list, (void)parent;
        return 2;
    }

protected:
    ~IXPropSheetCallBack() = default;
};

} // namespace kvx
