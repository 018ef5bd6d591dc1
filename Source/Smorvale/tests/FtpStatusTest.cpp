#include "FtpTestDoubles.h"
#include "Smorvale/Ftp/FtpStat.h"
#include "Smorvale/Ftp/ProgressWrap.h"

#include <gtest/gtest.h>

using sm::IFtpStatus;

namespace {

struct FtpMessageRow
{
    IFtpStatus::EStatus status;
    IFtpStatus::ECode code;
    const char *text; // null: no text
};

const FtpMessageRow kFtpMessageRows[] = {
    {IFtpStatus::eConnect, IFtpStatus::eFailed, "Connection failed."},
    {IFtpStatus::eLogin, IFtpStatus::eFailed, "Connection failed."},
    {IFtpStatus::eConnect, IFtpStatus::eStarted, "Connecting to the remote ftp server..."},
    {IFtpStatus::eLogin, IFtpStatus::eDone, "Connecting to the remote ftp server..."},
    {IFtpStatus::eTransfer, IFtpStatus::eFailed, "File transfer failed."},
    {IFtpStatus::eTransfer, IFtpStatus::eAborted, "Transferring files..."},
    {IFtpStatus::ePutFile, IFtpStatus::eStarted, "Transferring files..."},
    {IFtpStatus::ePutFile, IFtpStatus::eDone, "Push data complete."},
    {IFtpStatus::ePutFile, IFtpStatus::eAborted, "File transfer failed."},
    {IFtpStatus::ePutFile, IFtpStatus::eFailed, "File transfer failed."},
    {IFtpStatus::eRemoveDirectory, IFtpStatus::eDone, nullptr},
    {IFtpStatus::eBlockSent, IFtpStatus::eStarted, nullptr},
};

} // namespace

TEST(FtpStatus, MessagesForTheProgressDisplay)
{
    for (const FtpMessageRow &row : kFtpMessageRows) {
        QString text = QStringLiteral("unchanged");
        const bool has = IFtpStatus::GetStringMessage(row.status, row.code, &text);
        EXPECT_EQ(has, row.text != nullptr) << row.status << "/" << row.code;
        EXPECT_EQ(text, row.text ? QString::fromUtf8(row.text) : QStringLiteral("unchanged"));
    }
    EXPECT_FALSE(IFtpStatus::GetStringMessage(IFtpStatus::ePutFile, IFtpStatus::eDone, nullptr));
}

TEST(FtpStatus, AdapterDrivesTheDisplayAndStopsOnCancel)
{
    ftptest::RecordingProgressDlg dlg;
    sm::CFtpStat stat(&dlg);
    EXPECT_EQ(stat.OnFtpStatus(IFtpStatus::eConnect, IFtpStatus::eStarted, -1, 0), 1);
    EXPECT_EQ(stat.OnFtpStatus(IFtpStatus::eTransferSize, IFtpStatus::eStarted, -1, 5), 1);
    EXPECT_EQ(dlg.limit, 5);
    EXPECT_EQ(stat.OnFtpStatus(IFtpStatus::eBlockSent, IFtpStatus::eStarted, -1, 0), 1);
    EXPECT_EQ(stat.OnFtpStatus(IFtpStatus::eRename, IFtpStatus::eFailed, -1, 0), 1);
    dlg.cancelAtStep = 1;
    EXPECT_EQ(stat.OnFtpStatus(IFtpStatus::eBlockSent, IFtpStatus::eStarted, -1, 0), 0);
    EXPECT_EQ(dlg.steps, 1) << "a cancelled block is not stepped";
    EXPECT_EQ(stat.OnFtpStatus(IFtpStatus::ePutFile, IFtpStatus::eDone, -1, 0), 1);
    EXPECT_EQ(dlg.texts, (QStringList{QStringLiteral("Connecting to the remote ftp server..."),
                                      QStringLiteral("Push data complete.")}));

    sm::CFtpStat silent(nullptr);
    EXPECT_EQ(silent.OnFtpStatus(IFtpStatus::eBlockSent, IFtpStatus::eStarted, -1, 0), 1);
}

TEST(FtpStatus, ProgressWrapForwardsToThePublishingSink)
{
    ftptest::RecordingLocalProgress sink;
    sm::CProgressWrap wrap(&sink);
    wrap.ResetProgress(7);
    EXPECT_TRUE(wrap.StepIt(3));
    EXPECT_TRUE(wrap.SetDescriptionText(QStringLiteral("Transferring files...")));
    EXPECT_FALSE(wrap.IsAbort());
    EXPECT_EQ(sink.ranges, (std::vector<std::vector<int>>{{0, 7, 1}}));
    EXPECT_EQ(sink.steps, 3);
    EXPECT_EQ(sink.texts, QStringList{QStringLiteral("Transferring files...")});

    sm::CProgressWrap empty(nullptr);
    EXPECT_FALSE(empty.StepIt(2));
    EXPECT_FALSE(empty.SetDescriptionText(QStringLiteral("x")));
}
