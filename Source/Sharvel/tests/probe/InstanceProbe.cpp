// A small program the hand-off tests start as the instances of the program. Its mode comes
// from the environment, so that its command line is the one a user's start would have:
//   ZT_PROBE_MODE=serve   a main frame that listens and writes one line to ZT_PROBE_LOG for
//                         each start request it carries out ("shell <command> <file>
//                         <printer>") and each notice of kind 77 ("notice <payload>");
//                         it prints "ready" once it listens. ZT_PROBE_STATE: "preview"
//                         (in print preview), "hang" (its event loop blocks), "slow" (it
//                         answers the query after 1.5 seconds).
//   ZT_PROBE_MODE=send    a new process: it reads its command line and ends with 0 when a
//                         running instance took it, 3 when it would start its own window,
//                         4 when the line does not read. ZT_PROBE_TIMEOUT sets the
//                         application data's "NewInstanceTimeout".
// ZT_PROBE_PROP names the frames' window property.

#include "Common/UtilityLib/AppDataSettings.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Instance/InstanceChannel.h"

#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

void probeLog(const QString &line)
{
    QFile log(qEnvironmentVariable("ZT_PROBE_LOG"));
    if (log.open(QIODevice::Append | QIODevice::WriteOnly))
        log.write(line.toUtf8() + '\n');
}

class ProbeApp final : public kvx::CZentrelBaseApp
{
public:
    using kvx::CZentrelBaseApp::TryOpenInRunnedInstance;

    bool ProcessShellCommand(kvx::CParamParser &parser) override
    {
        probeLog(QStringLiteral("shell %1 %2 %3")
                     .arg(parser.m_nShellCommand)
                     .arg(parser.m_strFileName, parser.m_strPrinterName));
        return true;
    }
};

class ProbeFrame final : public kvx::CMainFrameBase
{
public:
    using kvx::CMainFrameBase::CMainFrameBase;
    bool slow = false;

    bool OnOpenFileRequest() override
    {
        if (slow)
            QThread::msleep(1500);
        return kvx::CMainFrameBase::OnOpenFileRequest();
    }
};

int probeServe(QApplication &application, ProbeApp &app)
{
    const QString state = qEnvironmentVariable("ZT_PROBE_STATE");
    auto frame = std::make_unique<ProbeFrame>(&app);
    ProbeFrame *shown = frame.get();
    app.SetMainWnd(std::move(frame));
    if (shown->OnCreate() != 0 || !shown->InstanceChannel().IsListening())
        return 5;
    shown->slow = state == u"slow";
    if (state == u"preview")
        shown->OnSetPreviewMode(true);
    kvx::CInstanceChannel::RegisterHandler(77, [](const QByteArray &payload) {
        probeLog(QStringLiteral("notice ") + QString::fromUtf8(payload));
    });
    std::printf("ready\n");
    std::fflush(stdout);
    if (state == u"hang")
        QTimer::singleShot(0, [] { QThread::sleep(60); });
    return application.exec();
}

int probeSend(ProbeApp &app)
{
    if (qEnvironmentVariableIsSet("ZT_PROBE_TIMEOUT"))
        zt::SetAppDataSetting(zt::AppDataNewInstanceTimeout,
                              qEnvironmentVariable("ZT_PROBE_TIMEOUT"));
    kvx::CParamParser parser;
    parser.m_bQuiet = true;
    if (parser.ParseArguments(QCoreApplication::arguments(), true) != kvx::CParamParser::eOk)
        return 4;
    return app.TryOpenInRunnedInstance(&parser) ? 0 : 3;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    ProbeApp app;
    app.m_strWndPropName = qEnvironmentVariable("ZT_PROBE_PROP");
    const QString mode = qEnvironmentVariable("ZT_PROBE_MODE");
    if (mode == u"serve")
        return probeServe(application, app);
    if (mode == u"send")
        return probeSend(app);
    return 2;
}
