#pragma once
// IDefineFieldsApplier: the document side of "Define Fields": writes an edited field list to
// the chart as one undoable step. The dialog's Apply button uses it; the command that opens
// the dialog writes the list after OK through the same operation.

namespace kvx {

class CCmnFieldDefList;

class IDefineFieldsApplier
{
public:
    /// Writes `list` to the chart; false when the chart refused it (it told the user why) and
    /// nothing changed.
    virtual bool ApplyDefineFields(CCmnFieldDefList &list) = 0;

protected:
    ~IDefineFieldsApplier() = default;
};

} // namespace kvx
