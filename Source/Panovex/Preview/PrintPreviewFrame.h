#pragma once
// IPrintPreviewFrame: what the print preview asks of the main window it opens in. The window
// enters and leaves preview mode (its commands and the opening of files follow it, and while
// the preview is open a close of the window runs the preview's close procedure instead), and
// shows the preview's page text in its status bar, and brings its command states up to date
// before the preview hands it a command. The application shell's main frame answers
// it; a main window without it still takes the preview, without those.

#include <QtCore/QString>

namespace kvx {

struct CPrintPreviewState;

class IPrintPreviewFrame
{
public:
    virtual ~IPrintPreviewFrame() = default;

    /// The preview opens (`state` is its state, kept until the preview closes) or closes (null).
    virtual void SetPrintPreviewMode(bool preview, CPrintPreviewState *state) = 0;
    /// Shows `text` as the status bar's message.
    virtual void SetPreviewMessage(const QString &text) = 0;
    /// Brings the states of the window's commands up to date at once.
    virtual void UpdatePreviewCommandStates() = 0;
};

} // namespace kvx
