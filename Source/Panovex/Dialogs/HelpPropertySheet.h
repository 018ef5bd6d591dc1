#pragma once
// The option sheets with context help of their own: F1 and the caption's help button open
// the topic of their help id, as every dialog of the system does (CHelpDlg).
// CExtHelpPropertySheet is the resizable sheet with a help id; CHelpPropertySheet is a sheet
// of fixed size with a help id; CExtHelpResizablePropertySheet is a resizable sheet without
// an id of its own, so its help opens the help's first topic unless a derived sheet answers
// one.

#include "Panovex/Dialogs/ExtPropertySheet.h"

namespace kvx {

class CExtHelpPropertySheet : public CExtPropertySheet
{
public:
    CExtHelpPropertySheet(const QString &caption, QWidget *parent, unsigned int selectPage,
                          int helpId, bool resizable = true, const QString &placementKey = {})
        : CExtPropertySheet(caption, parent, selectPage, resizable, placementKey)
        , m_helpId(helpId)
    {}
    int GetHelpID() const override { return m_helpId; }

private:
    int m_helpId;
};

class CHelpPropertySheet : public CExtPropertySheet
{
public:
    CHelpPropertySheet(const QString &caption, QWidget *parent, unsigned int selectPage,
                       int helpId)
        : CExtPropertySheet(caption, parent, selectPage, false)
        , m_helpId(helpId)
    {}
    int GetHelpID() const override { return m_helpId; }

private:
    int m_helpId;
};

class CExtHelpResizablePropertySheet : public CExtPropertySheet
{
public:
    explicit CExtHelpResizablePropertySheet(const QString &caption, QWidget *parent = nullptr,
                                            unsigned int selectPage = 0)
        : CExtPropertySheet(caption, parent, selectPage, true)
    {}
    int GetHelpID() const override { return -1; }
};

} // namespace kvx
