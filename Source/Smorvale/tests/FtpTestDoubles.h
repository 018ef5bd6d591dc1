#pragma once
// Recording stand-ins for the progress display, the publishing progress sink and the
// FTPS client's status sink, used by the FTP tests.

#include "Smorvale/Ftp/FtpStatus.h"
#include "Smorvale/Ftp/ILocalProgress.h"
#include "Smorvale/Progress/IProgressDlg.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ftptest {

/// Counts steps and records texts; cancels once the steps reach `cancelAtStep` (> 0).
class RecordingProgressDlg : public DProgress::IProgressDlg
{
public:
    void SetCaption(const QString &) override {}
    bool SetDescriptionText(const QString &text) override
    {
        texts.append(text);
        return true;
    }
    void SetTaskName(const QString &) override {}
    void SetLimit(int upper) override { limit = upper; }
    void ResetProgress(int upper) override
    {
        limit = upper;
        steps = 0;
    }
    bool StepIt(int count) override
    {
        steps += count;
        return true;
    }
    bool StepIt() override { return StepIt(1); }
    bool IsAbort() override { return cancelAtStep > 0 && steps >= cancelAtStep; }
    int Abort() override { return 0; }
    int Finish() override { return 0; }
    int Init() override { return 0; }
    int Destroy() override { return 0; }
    QWidget *GetHWNDDlg() override { return nullptr; }
    int ShowMessage(const QString &, unsigned) override { return 1; }

    int limit = -1;
    int steps = 0;
    int cancelAtStep = 0;
    QStringList texts;
};

class RecordingLocalProgress : public sm::ILocalProgress
{
public:
    bool SetRange(int lower, int upper, int step) override
    {
        ranges.push_back({lower, upper, step});
        return true;
    }
    bool StepIt() override
    {
        ++steps;
        return true;
    }
    bool SetText(const QString &text) override
    {
        texts.append(text);
        return true;
    }

    std::vector<std::vector<int>> ranges;
    int steps = 0;
    QStringList texts;
};

/// One report of the client: status, code and the long value.
struct FtpReport
{
    int status;
    int code;
    long value;
    bool operator==(const FtpReport &) const = default;
};

/// Records every report; `answer` decides what each one gets (go on by default).
class RecordingFtpStatus : public sm::IFtpStatus
{
public:
    int OnFtpStatus(EStatus status, ECode code, int unused, long value) override
    {
        EXPECT_EQ(unused, -1);
        reports.push_back({status, code, value});
        return answer ? answer(status, code) : 1;
    }

    std::vector<FtpReport> reports;
    std::function<int(EStatus, ECode)> answer;
};

} // namespace ftptest
