#pragma once
// A progress display that is never shown: it hands the range, the steps and the texts an
// upload reports to a publishing progress sink, and never asks to cancel.

#include "Smorvale/Progress/IProgressDlg.h"

namespace sm {

class ILocalProgress;

class CProgressWrap : public DProgress::IProgressDlg
{
public:
    explicit CProgressWrap(ILocalProgress *sink)
        : m_sink(sink)
    {}
    virtual ~CProgressWrap() = default;

    void SetCaption(const QString &) override {}
    bool SetDescriptionText(const QString &text) override;
    void SetTaskName(const QString &) override {}
    void SetLimit(int upper) override;
    void ResetProgress(int upper) override { SetLimit(upper); }
    bool StepIt(int count) override;
    bool StepIt() override;
    bool IsAbort() override { return false; }
    int Abort() override { return 0; }
    int Finish() override { return 0; }
    int Init() override { return 0; }
    int Destroy() override { return 0; }
    /// No window.
    QWidget *GetHWNDDlg() override { return nullptr; }
    /// No window to show a box on: no answer (0).
    int ShowMessage(const QString &, unsigned) override { return 0; }

    int limit() const { return m_limit; }

private:
    ILocalProgress *m_sink;
    int m_limit = 0;
};

} // namespace sm
