#pragma once
// CXBaseBkPage: the base of the pages of "Fill Effects" (gradient, texture, picture). A page
// works on the sheet's edited copy of the value and on the sheet's shared alignment choice
// (0 chart, 1 box, 2 field). A page is current once the value opened as its kind or the user
// made a choice on it; a current page makes the value its kind again at every activation.
// Activation: storeKind (when current), prepareControls, refreshPage, then the controls are
// loaded from the page's members. The sheet's OK asks the active page to apply with the
// colour; the texture and picture pages apply without it after each choice.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <QtCore/QRect>

class QPainter;

namespace kvx {

class CBackground;
class CBackgroundSheet;

class CXBaseBkPage : public CExtPropertyPage
{
public:
    CXBaseBkPage(CBackgroundSheet &sheet, unsigned int templateId, const QString &title);
    ~CXBaseBkPage() override;

    /// Brings the controls and the sample up to date after a change.
    virtual void refreshPage() = 0;
    /// Paints the value into `rect` as the chart paints a box's background.
    virtual void drawSample(QPainter &painter, const QRect &rect);
    /// Called at the end of the page's initialisation.
    virtual void onFirstUpdate() {}
    /// Makes this page's kind the value's kind.
    virtual void storeKind() = 0;
    /// Called on every activation before refreshPage.
    virtual void prepareControls() {}
    /// Writes the page's pending choice into the value (`withColour`: also the colour).
    virtual void applyPage(bool withColour) = 0;

    CBackground &getValue() const;
    int &getAlignment() const;
    CBackgroundSheet &getSheet() const { return m_sheet; }
    void markCurrent() { m_current = true; }
    bool isCurrent() const { return m_current; }
    bool isInitialised() const { return m_initialised; }
    /// Moves the alignment between the shared choice and the value's flags (saving: 0, 0x80,
    /// 0x40 for the choices 0, 1, 2; loading leaves the choice for any other flags).
    void exchangeAlignment(bool save);

    int OnSetActive() override;

protected:
    /// Moves the members into the controls (false) or the controls into the members (true).
    virtual void exchange(bool save) = 0;
    void setInitialised() { m_initialised = true; }

private:
    CBackgroundSheet &m_sheet;
    bool m_current = false;
    bool m_initialised = false;
};

} // namespace kvx
