#pragma once
// CDateFormatDlg: the choice of the format of a date value, packed into one 16-bit word:
// bits 0-6 the date format id (as the date-format catalogue numbers them), bits 7-13 the time
// format's position in its list, bit 14 the time included, bit 15 the prefix included. A date
// id or time position outside the lists opens at the first entry. The time list is enabled
// exactly while "Include time" is ticked.

#include "Panovex/Dialogs/ZTDialog.h"

class QCheckBox;
class QListWidget;

namespace kvx {

class CDateFormatDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 3106;
    static constexpr int kDateList = 3018;
    static constexpr int kTimeList = 3019;
    static constexpr int kIncludeTimeBox = 3020;
    static constexpr int kIncludePrefixBox = 3021;
    static constexpr int kHelpId = 6;
    static constexpr unsigned short kIncludeTime = 0x4000;
    static constexpr unsigned short kIncludePrefix = 0x8000;

    explicit CDateFormatDlg(unsigned short flags, QWidget *parent = nullptr);
    ~CDateFormatDlg() override;

    int GetHelpID() const override { return kHelpId; }
    /// The flags word: the one given until OK, then the one chosen.
    unsigned short Flags() const { return m_flags; }

    QListWidget *DateList() const { return m_dateList; }
    QListWidget *TimeList() const { return m_timeList; }
    QCheckBox *IncludeTimeBox() const { return m_includeTime; }
    QCheckBox *IncludePrefixBox() const { return m_includePrefix; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    unsigned short m_flags;
    QListWidget *m_dateList = nullptr;
    QListWidget *m_timeList = nullptr;
    QCheckBox *m_includeTime = nullptr;
    QCheckBox *m_includePrefix = nullptr;
};

/// Runs the dialog modally through the prompter over `flags`: on OK the chosen word is
/// written into `flags` and the answer is true; on Cancel `flags` stays and the answer is
/// false.
bool ShowDateFormatDialog(unsigned short &flags);

} // namespace kvx
