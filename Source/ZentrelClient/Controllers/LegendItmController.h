#pragma once
// CLegendItmController (tool 5): the keys of one legend edited. The select tool hands over to
// it on a second click into a key of the selected legend, that key active. A click on another
// key of the legend makes it the active key; a click on the active key's text types into it
// in place (the text-edit tool); a double click on the active key opens Format Key (the
// window's legend-key sheet); a right click shows the tool's menu (Format Key, Clear). Clear
// (and the Delete key) asks whether the key goes and then deletes it as one step "Delete
// legend item", the next key (after the last, the previous one) becoming active; a legend's
// only key is not deleted. A click outside the legend leaves the tool, selecting what it hit;
// any other way out selects the legend again.

#include "ZentrelClient/Controllers/SelController.h"

#include <QtCore/QPoint>

namespace kvx {

class CLegendHitTestInfo;
class CZTLegend;
class CZTLegendItem;

class CLegendItmController final : public CSelController
{
public:
    /// The tool's context menu: Format Key and Clear.
    static constexpr unsigned kContextMenu = 760; // nmContextMenu::kLegendKeys
    /// The results of a click's analysis.
    enum EClick : int {
        clickNone = 0,     ///< outside the legend's keys: the tool was left
        clickText = 1,     ///< on a key's text
        clickSample = 2,   ///< on a key's sample
        clickSwitched = 0x10, ///< the key hit became the active key
    };
    /// The answers of ClearKey.
    enum class EClear { Deleted, Declined, NotAllowed, Failed };

    explicit CLegendItmController(int type = CT_LEGEND_ITEM);
    ~CLegendItmController() override;

    CONTROLLER_TYPE_ENUM GetType() const override { return CONTROLLER_TYPE_ENUM(m_nType); }
    QString GetSheetTitle() const override;
    unsigned GetContextMenuId() const override { return kContextMenu; }
    bool ShowsContextMenuAt(QPoint) override { return true; }
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    bool UpdateCursor(QPoint point) override;
    bool CanCopy() override { return false; }
    bool CanDelete() override { return CanClearKey(); }
    void Delete(bool interactive) override;

    /// The key being edited: the selection's active element when it is a legend key; none.
    CZTLegendItem *GetActiveKey() const;
    /// Whether `hit` names the active key.
    bool IsActiveItemHit(const CLegendHitTestInfo *hit) const;
    /// Clear: the active key's legend holds more than one key.
    bool CanClearKey() const;
    /// Clear: asks, then deletes the active key in one step; the next key (or the previous
    /// after the last) active.
    EClear ClearKey();

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool HasCommand(unsigned id) const override;
    bool HandleUpdate(nmZTUI::Commands::CCmdUIState &state) override;
    bool HandleCommand(unsigned id) override;

private:
    /// The click at `point` analysed (EClick flags); a click away from the legend's keys
    /// leaves the tool.
    int AnalyseClick(QPoint point, bool leave);
    /// `key` made the active element, alone.
    void Activate(CZTElement *key);

    int m_nType;
    bool m_bSelectLegendOnLeave = true;
};

} // namespace kvx
