// Uploading 50 MB to a pyftpdlib server on the loopback address: plain FTP through the
// session, and explicit FTPS through the client with a status sink that hears every 1 KiB
// block. The goal is at least 50 MB/s for plain FTP.

#include "Common/TestSupport/FtpTestServer.h"
#include "Common/TestSupport/TestSupport.h"
#include "Smorvale/Ftp/FtpTransport.h"
#include "Smorvale/Ftp/SslFtp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace zt::test {
void setSandboxFolder(const QString &path);
}

namespace {

constexpr qsizetype kUploadSize = 50'000'000;

const QString &uploadFile()
{
    static const QString path = [] {
        QByteArray bytes(kUploadSize, Qt::Uninitialized);
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        const QString file =
            zt::test::makeTempFolder(QStringLiteral("bench")) + QStringLiteral("/upload.bin");
        zt::test::writeFile(file, bytes);
        return file;
    }();
    return path;
}

void BM_PlainFtpUpload(benchmark::State &state)
{
    zt::test::FtpTestServer server;
    if (!server.start()) {
        state.SkipWithError(server.errorText().toUtf8().constData());
        return;
    }
    sm::CFtpTransport session;
    if (session.login("127.0.0.1", server.port(), server.user().toUtf8(),
                      server.password().toUtf8()) != sm::EFtpResult::Done) {
        state.SkipWithError("login failed");
        return;
    }
    const QString local = uploadFile();
    for (auto _ : state) {
        if (session.upload(local, "bench.bin", 0, false, true, nullptr) != sm::EFtpResult::Done)
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}
BENCHMARK(BM_PlainFtpUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

class CountingStatus : public sm::IFtpStatus
{
public:
    int OnFtpStatus(EStatus status, ECode, int, long) override
    {
        blocks += status == eBlockSent;
        return 1;
    }
    long long blocks = 0;
};

void BM_FtpsUploadWithStatus(benchmark::State &state)
{
    zt::test::FtpTestServer::Options options;
    options.tls = true;
    zt::test::FtpTestServer server(options);
    if (!server.start()) {
        state.SkipWithError(server.errorText().toUtf8().constData());
        return;
    }
    CountingStatus status;
    sm::CSslFtp client(false, &status);
    client.setTrustedCertificates(server.certificateFile());
    if (!client.Connect("127.0.0.1", server.user().toUtf8(), server.password().toUtf8(),
                        server.port())) {
        state.SkipWithError("login failed");
        return;
    }
    const QString local = uploadFile();
    for (auto _ : state) {
        if (!client.PutFile(local, "bench.bin", sm::CSslFtp::kPutBinary))
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
    state.counters["blocks"] = static_cast<double>(status.blocks) / state.iterations();
}
BENCHMARK(BM_FtpsUploadWithStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir sandbox;
    zt::test::setSandboxFolder(sandbox.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
