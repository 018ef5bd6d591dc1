#pragma once
// CShowLevelDlg: the choice of one level, the number of levels the chart view then shows
// ("Level: 1" to "Level: n"). The current level given is clamped into the levels offered;
// with one level or none the list stays empty and OK answers -1.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QString>

class QComboBox;

namespace kvx {

class CShowLevelDlg final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 6701;
    static constexpr int kLevelBox = 6700;
    /// The format of an entry ("%d" the level).
    static constexpr std::uint32_t kLevelText = 6710;
    static constexpr int kHelpId = 195;

    CShowLevelDlg(const QString &title, long levelCount, long currentLevel,
                  QWidget *parent = nullptr);
    ~CShowLevelDlg() override;

    int GetHelpID() const override { return kHelpId; }
    /// After OK the level chosen, -1 when none was; before, the level given.
    long GetCurLevel() const { return m_currentLevel; }
    QComboBox *LevelBox() const { return m_levelBox; }

    /// Runs the dialog through the prompter: 1 (OK) or 2 (Cancel).
    int DoModal();
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    long m_levelCount;
    long m_currentLevel;
    QComboBox *m_levelBox = nullptr;
    QString m_title;
};

} // namespace kvx
