#pragma once
// The merge subsystem as the program's merge command reaches it: the dialog where the user
// chooses the two charts and where the result goes (its settings record), and the engine that
// merges the second chart into the result's. The subsystem is not part of the program yet: no
// one is installed, and the merge command stays disabled until one is.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <stdexcept>

class QWidget;

namespace kvx {

class CZentrelDoc;
class XProject;

/// What the user chose in the merge dialog.
struct SMergeSettings
{
    /// Merge into the chart of the open document.
    static constexpr unsigned kIntoCurrent = 0x1;
    /// Put the result into a new chart (tested before kIntoCurrent).
    static constexpr unsigned kNewChart = 0x8;
    /// Back the tracked changes up before they are cleared.
    static constexpr unsigned kBackupChanges = 0x20;

    unsigned flags = 0;
    /// The chart merged into: after a successful merge, the merged chart.
    XPtr<XProject> result;
    /// The other chart.
    XPtr<XProject> second;
    /// Where a result that goes to a file is saved; empty: nowhere.
    QString resultPath;
};

/// A merge that failed with a text for the user.
class CMergeChartsError : public std::runtime_error
{
public:
    explicit CMergeChartsError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {}
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};

class IMergeCharts
{
public:
    virtual ~IMergeCharts() = default;
    /// The merge dialog over `parent` for `document` (may be null); false when cancelled.
    virtual bool RunDialog(CZentrelDoc *document, QWidget *parent, SMergeSettings &settings) = 0;
    /// Merges; false when it failed and told the user; throws CMergeChartsError.
    virtual bool Merge(SMergeSettings &settings) = 0;
};

/// The installed merge subsystem; none until it is built.
IMergeCharts *mergeCharts();
/// Installs `merge` (null: none) and answers the former one.
IMergeCharts *setMergeCharts(IMergeCharts *merge);

} // namespace kvx
