#pragma once
// CToolbarDataHolder: the base of the objects that serve a list-and-field control of the tool
// bars and the ribbon (font face, font size, zoom, level, expression group). A holder fills
// the control's drop-down list, may size, measure and draw its entries, turns the user's
// choice or typed text into a value that it reports to the frame's sink, and keeps the text
// the control shows current; the frame calls the holder's Update (each holder takes its own
// arguments) from its command-update pass. When the shown value changes the holder asks its
// site to redraw the control.
//
// List entries carry their value as item data (Qt::UserRole).

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

class QListWidget;
class QPainter;

namespace kvx::nmZTUI::ToolBar {

class IHolderSite;
class IToolbarSink;
struct CHolderButton;

class CToolbarDataHolder
{
public:
    /// The list style of a sorted list.
    static constexpr unsigned kSortedListStyle = 0x0002;
    /// The role of an entry's item data.
    static constexpr int kItemDataRole = 0x0100; // Qt::UserRole

    CToolbarDataHolder(IHolderSite *site, unsigned commandId);
    CToolbarDataHolder(const CToolbarDataHolder &) = default;
    CToolbarDataHolder &operator=(const CToolbarDataHolder &) = default;
    virtual ~CToolbarDataHolder();

    virtual void FillToolbarListBox(QListWidget *list) = 0;
    /// The text the control shows.
    virtual QString GetStringValue() const = 0;
    /// The user typed `text` into the field; false here (nothing taken).
    virtual bool OnTextFieldTextSet(IToolbarSink *sink, const QString &text);
    /// The size of the drop-down list; false here (the bar's own size).
    virtual bool GetListSize(const CHolderButton *button, QSize &size);
    /// The user chose the list's current entry; false here.
    virtual bool OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list);
    /// The size of entry `item`; false here (the list's own).
    virtual bool OnListBoxItemMeasure(const CHolderButton *button, QListWidget &list, int item,
                                      QSize &size);
    /// Paints entry `item` into `rect`; false here (the list paints it).
    virtual bool OnListBoxItemDraw(const CHolderButton *button, QListWidget &list,
                                   QPainter &painter, const QRect &rect, int item, bool selected);
    /// Adds the list's styles; false here.
    virtual bool OnListBoxGetStyles(unsigned &styles);

    IHolderSite *Site() const { return m_pSite; }
    unsigned CommandId() const { return m_nCmdID; }

protected:
    /// Asks the site, when there is one, to redraw the control.
    void Redraw();
    /// The item data of the list's current entry; false without one.
    static bool SelectedItemData(const QListWidget &list, int &data);
    /// Makes the first entry whose text is `text` current; none when no entry is.
    static void SelectEntry(QListWidget *list, const QString &text);

    IHolderSite *m_pSite;
    unsigned m_nCmdID;
};

} // namespace kvx::nmZTUI::ToolBar
