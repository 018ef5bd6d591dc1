#pragma once
// CTrackChangesReset: the warning before an operation that ends the tracking of changes (the
// contents of a chart template applied, for one). A project that does not track its changes
// is not asked about; one that tracks them with an empty change list is not asked either, its
// tracking just ends. Otherwise the warning (CTrackChangesWarningDlg, "Create backup" offered
// and unchecked) asks; OK writes the backup when it was checked, then every change is accepted
// and the tracking turned off (inside the caller's step when one is open). Any other answer, or
// a backup asked for that could not be written, changes nothing.

class QWidget;

namespace kvx {

class CZTModel;

class CTrackChangesReset
{
public:
    /// True when the operation may go on: nothing was tracked, or the tracking has ended.
    static bool Confirm(CZTModel &model, QWidget *parent);
};

} // namespace kvx
