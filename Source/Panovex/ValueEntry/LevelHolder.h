#pragma once
// CLevelHolder: the holder of the level control: levels 1 to the level count, shown by the
// format "%d".

#include "Panovex/ValueEntry/ToolbarDataHolder.h"

namespace kvx::nmZTUI::ToolBar {

class CLevelHolder : public CToolbarDataHolder
{
public:
    CLevelHolder(IHolderSite *site, unsigned commandId);
    ~CLevelHolder() override;

    /// Holds the count; a level that differs is held and redrawn (a new count alone is not).
    void SetLevel(int level, int count);
    void Update(int level, int count) { SetLevel(level, count); }
    int GetLevel() const { return m_nLevel; }
    int GetLevelCount() const { return m_nLevelCount; }

    QString GetStringValue() const override;
    /// Appends the levels 1 to the count and makes the held level's entry current.
    void FillToolbarListBox(QListWidget *list) override;
    /// The chosen entry's level (its position + 1) goes to the sink.
    bool OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list) override;
    /// One entry's size (the format of 1, measured in the bar's font, + 4 wide and + 2 high,
    /// measured once per process) times the count, within the button's drop-down limits;
    /// false unless the button is a text field.
    bool GetListSize(const CHolderButton *button, QSize &size) override;

private:
    QString Formatted(int level) const;

    QString m_strFormat = QStringLiteral("%d");
    int m_nLevel = 0;
    int m_nLevelCount = 0;
};

} // namespace kvx::nmZTUI::ToolBar
