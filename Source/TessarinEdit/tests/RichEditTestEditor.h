#pragma once
// An editor of the view as the rich edit windows see it: it answers the window calls from
// settings a test makes and records every call, so that a test can check what the window
// told its editor.

#include "TessarinEdit/RichEditorCalls.h"

#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

namespace kvx::test {

struct CRichEditTestEditor : IZTRichEditorCalls
{
    // Answers
    bool tags = false;
    bool readOnly = false;
    bool emptyMode = false;
    std::uint32_t handledKeys = 0;
    XChSubChart *subChart = nullptr;
    bool chooseAnswer = true;
    bool followResize = false; ///< the window is given the rectangle it asks for
    unsigned short chosenFormat = 0;

    // Calls seen
    std::vector<std::uint32_t> specialKeys;
    std::vector<QPoint> outOfView;
    std::vector<QRect> resizes;
    std::vector<bool> changes;
    int contextMenus = 0;
    std::vector<bool> selectionFormats;

    bool OnSpecialKey(std::uint32_t key) override
    {
        specialKeys.push_back(key);
        return (handledKeys & key) != 0;
    }
    void OnEditorOutOfView(const QPoint &point) override { outOfView.push_back(point); }
    void OnRequestResize(const QRect &requested, QWidget *window) override
    {
        resizes.push_back(requested);
        if (followResize && window && requested.height() > 0)
            window->resize(window->width(), requested.height());
    }
    void OnChangeText(bool nowEmpty) override { changes.push_back(nowEmpty); }
    void OnContextMenu(const QPoint &) override { ++contextMenus; }
    void OnSelectionFormat(bool fromSelectionChange) override
    {
        selectionFormats.push_back(fromSelectionChange);
    }
    bool AllowsTags() const override { return tags; }
    bool IsReadOnly() const override { return readOnly; }
    long CompanionValue() const override { return 42; }
    XChSubChart *TagSubChart() const override { return subChart; }
    bool ChooseTagFormat(const CHFTarget &, unsigned short &format) override
    {
        if (chooseAnswer)
            format = chosenFormat;
        return chooseAnswer;
    }
    bool IsEmptyMode() const override { return emptyMode; }
};

/// A companion that records what it is offered and takes it while told to.
struct CRichEditTestCompanion : IZTEditCompanion
{
    bool active = false;
    bool takeChars = false;
    QWidget *window = nullptr;
    long value = 0;
    QString chars;
    int doubleClicks = 0;

    void Attach(QWidget *w, long v) override
    {
        window = w;
        value = v;
    }
    bool IsActive() const override { return active; }
    bool TakeChar(QChar c) override
    {
        if (takeChars)
            chars += c;
        return takeChars;
    }
    bool TakeKeyDown(int) override { return false; }
    void OnDoubleClick(const QPoint &) override { ++doubleClicks; }
};

} // namespace kvx::test
