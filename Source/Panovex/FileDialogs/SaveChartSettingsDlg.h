#pragma once
// CSaveChartSettingsDlg: "Save As Settings", the five check boxes of a chart save (embed
// linked pictures, convert formulas to values, exclude unused fields, remove the reference to
// the data source, exclude comments). Each box starts checked when its bit is in the flags;
// OK rebuilds the flags from the five boxes alone.

#include "Panovex/Dialogs/ZTDialog.h"

class QCheckBox;

namespace kvx {

class CSaveChartSettingsDlg : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 13055;
    static constexpr int kRemoveDataSource = 0x1;
    static constexpr int kConvertFormulas = 0x2;
    static constexpr int kExcludeUnused = 0x4;
    static constexpr int kEmbedPictures = 0x8;
    static constexpr int kExcludeComments = 0x10;
    static constexpr unsigned int kRemoveDataSourceId = 12163;
    static constexpr unsigned int kConvertFormulasId = 12161;
    static constexpr unsigned int kExcludeUnusedId = 13073;
    static constexpr unsigned int kEmbedPicturesId = 13072;
    static constexpr unsigned int kExcludeCommentsId = 12164;

    CSaveChartSettingsDlg(int value, int flags, int helpId, QWidget *parent = nullptr);
    ~CSaveChartSettingsDlg() override;

    int GetFlags() const { return m_flags; }
    int GetHelpID() const override { return m_helpId; }
    /// The box of a flag bit, or null.
    QCheckBox *FlagBox(int bit) const;

protected:
    void OnInitDialog() override;
    void accept() override;
    /// The value given first at construction (kept for derived dialogs).
    int Value() const { return m_value; }
    void SetFlagsValue(int flags) { m_flags = flags; }

private:
    QCheckBox *m_embedPictures = nullptr;
    QCheckBox *m_convertFormulas = nullptr;
    QCheckBox *m_excludeUnused = nullptr;
    QCheckBox *m_removeDataSource = nullptr;
    QCheckBox *m_excludeComments = nullptr;
    int m_value;
    int m_flags;
    int m_helpId;
};

} // namespace kvx
