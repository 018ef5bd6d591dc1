#include "Sharvel/Dialogs/SelectLevelsDlg.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/App/ChartFileCheck.h"
#include "Platform/StringTable/StringTable.h"
#include "Sharvel/Module/SharvelModule.h"

#include <QtWidgets/QListWidget>

#include <algorithm>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration selectLevelsTexts(
    kSharvelModuleName, {{CSelectLevelsDlg::kTitleText, "Select Levels"},
                         {CSelectLevelsDlg::kLevelText, "Level %d"}});

/// The host kind of the reader, whose help has its own topics.
constexpr int kSelectLevelsReaderHost = 3;

} // namespace

CSelectLevelsDlg::CSelectLevelsDlg(int levelCount, std::vector<long> &levels, QWidget *parent)
    : CCheckListDialog(parent)
    , m_levelCount(levelCount)
    , m_levels(levels)
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    m_otherHost = app && GetHostKind(app) == kSelectLevelsReaderHost;
    m_strTitle = sharvelString(kTitleText);
}

CSelectLevelsDlg::~CSelectLevelsDlg() = default;

bool CSelectLevelsDlg::IsNeedToCheck(int level) const
{
    if (level <= 0)
        return false;
    return std::find(m_levels.begin(), m_levels.end(), long(level)) != m_levels.end();
}

void CSelectLevelsDlg::OnInitDialog()
{
    CCheckListDialog::OnInitDialog();
    const QString format = sharvelString(kLevelText);
    for (int level = 1; level <= m_levelCount; ++level) {
        QString text = format;
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at >= 0)
            text.replace(at, 2, QString::number(level));
        const int row = AddItem(text);
        if (row >= 0 && IsNeedToCheck(level))
            SetCheck(row, true);
    }
}

void CSelectLevelsDlg::accept()
{
    m_levels.clear();
    for (int row = 0; row < CheckList()->count(); ++row) {
        if (!GetCheck(row))
            continue;
        m_checkedLevels.push_back(row + 1);
        m_levels.push_back(row + 1);
    }
    CCheckListDialog::accept();
}

} // namespace kvx
