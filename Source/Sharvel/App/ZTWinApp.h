#pragma once
// CZTWinApp: the shell's application, what the program's application object is to the shell:
// it holds the main window (a QMainWindow whose central widget is the QMdiArea of the chart
// frames), shows message boxes through the prompter, opens documents, lists the open
// documents, and ends the run with the code the event loop ended with. The program derives
// from it (through the application base) and overrides what it does itself.

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QMainWindow;

namespace kvx {

class IShellDocument;

class CZTWinApp
{
public:
    CZTWinApp();
    virtual ~CZTWinApp();
    CZTWinApp(const CZTWinApp &) = delete;
    CZTWinApp &operator=(const CZTWinApp &) = delete;

    /// Makes `window` the main window; the application owns it from now on (the one it had
    /// goes).
    void SetMainWnd(std::unique_ptr<QMainWindow> window);
    QMainWindow *GetMainWnd() const;

    /// Shows `prompt` (buttons and icon in the style word `type`) over the main window through
    /// the prompter; the button chosen. `idPrompt` is the text's help context.
    virtual int DoMessageBox(const QString &prompt, unsigned type, unsigned idPrompt);
    /// Opens the chart file; the document, or none when it could not be opened.
    virtual IShellDocument *OpenDocumentFile(const QString &path);
    /// The open documents; none without a document manager.
    virtual std::vector<IShellDocument *> GetDocuments() const;
    /// Asks every open document to save its changes; false as soon as one refuses.
    virtual bool SaveAllModified();
    /// Closes every open document; nothing without a document manager.
    virtual void CloseAllDocuments() {}
    /// The end of the run: the code the event loop ended with.
    virtual int ExitInstance();

    /// The code the event loop ended with (QCoreApplication::exec's result).
    void SetQuitCode(int code) { m_nQuitCode = code; }

protected:
    /// The main window goes (its window is destroyed).
    void DestroyMainWnd();

private:
    QPointer<QMainWindow> m_pMainWnd;
    int m_nQuitCode = 0;
};

} // namespace kvx
