#pragma once
// A focus control for any widget: it keeps its keys but enables none of the edit commands.

#include "Panovex/Controls/FocusCtrl.h"

#include <QtWidgets/QWidget>

namespace kvx::FocusCtrl {

class CSimpleFocusCtrl : public IFocusCtrl
{
public:
    explicit CSimpleFocusCtrl(QWidget *wnd) : m_wnd(wnd) {}

    QWidget *getHWND() const override { return m_wnd; }
    bool IsCopyEnabled() const override { return false; }
    bool IsPasteEnabled() const override { return false; }
    bool IsCutEnabled() const override { return false; }
    bool IsDelEnabled() const override { return false; }
    void Copy() override {}
    void Paste() override {}
    void Cut() override {}
    void Delete() override {}

private:
    // The widget as given; it is compared by address only, never used.
    QWidget *m_wnd;
};

} // namespace kvx::FocusCtrl
