#pragma once
// ILegendSheet: the legend properties sheet of the program's format sheets, offered through the
// application's service context. The legend tool shows it on the legend it has just placed,
// inside the open step of the insertion; the sheet applies what the user sets itself. While no
// sheet is registered the legend tool is not offered.

class QWidget;

namespace kvx {

class XObj;

class ILegendSheet
{
public:
    /// Shows the sheet of `legend` (the legend's drawing) modally over `parent`; true when the
    /// user applied it (OK), false when cancelled.
    virtual bool Run(QWidget *parent, XObj *legend) = 0;

protected:
    ~ILegendSheet() = default;
};

} // namespace kvx
