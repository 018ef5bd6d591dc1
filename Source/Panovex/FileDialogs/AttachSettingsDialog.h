#pragma once
// CAttachSettingsDialog: the options of a chart attached to an e-mail as the send dialog asks
// them (MailAddress::ISaveChartSettingsDialog): the five boxes of the chart's save settings
// under the caption the send dialog gives, run modally through the prompter. Without a data
// source, "Remove reference to data source" is unchecked and disabled. A program installs one
// (MailAddress::CSendEmailSaveProp::SetDialog).

#include "Panovex/Mail/SendEmailSaveProp.h"

namespace kvx {

class CAttachSettingsDialog final : public MailAddress::ISaveChartSettingsDialog
{
public:
    bool RunSaveSettings(QWidget *parent, const QString &caption, int helpId, bool hasDataSource,
                         int &flags) override;
};

} // namespace kvx
