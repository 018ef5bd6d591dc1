#pragma once

// CSendEmailSaveProp: the attachment options of a mailed chart, the chart-file save options
// under the caption "Attach ZTX Settings". The options dialog itself belongs to the save
// settings above this folder (FileDialogs/AttachSettingsDialog.h); it answers
// ISaveChartSettingsDialog and is made known here by the program. Until then there is none,
// and the send-to dialog offers no attachment settings.

#include <QtCore/QString>

class QWidget;

namespace kvx {
class XProject;
}

namespace kvx::MailAddress {

/// The chart-file save options dialog as the mail dialogs run it.
class ISaveChartSettingsDialog
{
public:
    virtual ~ISaveChartSettingsDialog() = default;
    /// Runs the options over `flags` with `caption` and `helpId`; without a data source the
    /// data-source option is unchecked and disabled. True on OK, `flags` then the choice.
    virtual bool RunSaveSettings(QWidget *parent, const QString &caption, int helpId,
                                 bool hasDataSource, int &flags) = 0;
};

class CSendEmailSaveProp
{
public:
    // The save options of the attachment.
    static constexpr int kRemoveDataSource = 1;
    static constexpr int kFormulasToValues = 2;
    static constexpr int kExcludeUnusedFields = 4;
    static constexpr int kEmbedLinkedPictures = 8;
    static constexpr int kExcludeComments = 16;
    /// The first four.
    static constexpr int kDefaultFlags = 15;

    explicit CSendEmailSaveProp(bool hasDataSource) : m_hasDataSource(hasDataSource) {}

    static QString Caption() { return QStringLiteral("Attach ZTX Settings"); }
    /// Whether `project` names a data source: its file information's data-source number is
    /// not -1 in both halves. False without a project.
    static bool HasDataSource(XProject *project);

    /// The options dialog in use; null while there is none.
    static ISaveChartSettingsDialog *Dialog();
    /// Makes `dialog` the one in use (null: none); answers the one it replaces.
    static ISaveChartSettingsDialog *SetDialog(ISaveChartSettingsDialog *dialog);

    /// Runs the dialog in use over `flags`; false (flags kept) without one or on Cancel.
    bool Run(QWidget *parent, int helpId, int &flags) const;
    bool HasDataSourceFlag() const { return m_hasDataSource; }

private:
    bool m_hasDataSource;
};

} // namespace kvx::MailAddress
