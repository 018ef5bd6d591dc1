// Feeds arbitrary bytes, read as UTF-8, to the HTML view as its page, the page's folder holding
// a picture, a sub-folder, a link to an endless device, a pipe and a link that leads out; beside
// the folder lies a picture of a size of its own. Checks what the view promises: loading and
// measuring the page ends (no endless or blocking read), nothing the page names from outside its
// folder shows (no picture of that size is ever answered), no answer passes the size limit, and
// a picture the view refuses is answered as its empty square, never as nothing (which would let
// the document read the file by itself).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Links/HtmlView.h"
#include "Panovex/Links/HtmlViewResources.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>

#include <sys/stat.h>

#include <cstdint>

namespace {

/// The size of the picture outside the page's folder.
const QSize htmlFuzzOutsideSize(7, 13);

void htmlFuzzApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "HtmlViewFuzzer";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

void htmlFuzzPicture(const QString &path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(path, "PNG");
}

/// The page's folder, made once.
const QString &htmlFuzzPageFolder()
{
    static QTemporaryDir root;
    static const QString page = [] {
        const QString folder = root.path() + QStringLiteral("/page");
        const QString outside = root.path() + QStringLiteral("/outside");
        QDir().mkpath(folder + QStringLiteral("/sub"));
        QDir().mkpath(outside);
        htmlFuzzPicture(folder + QStringLiteral("/picture.png"), QSize(5, 5));
        htmlFuzzPicture(folder + QStringLiteral("/sub/picture.png"), QSize(6, 6));
        htmlFuzzPicture(outside + QStringLiteral("/secret.png"), htmlFuzzOutsideSize);
        QFile::link(outside + QStringLiteral("/secret.png"), folder + QStringLiteral("/away.png"));
        QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.png"));
        ::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.png")).constData(), 0600);
        return folder;
    }();
    return page;
}

/// The view, its every answer checked.
class CCheckedHtmlView final : public kvx::ZtHtmlView
{
public:
    using ZtHtmlView::ZtHtmlView;

    QVariant loadResource(int type, const QUrl &name) override
    {
        const QVariant answer = ZtHtmlView::loadResource(type, name);
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
            return answer;
        ZT_FUZZ_REQUIRE(!answer.isNull());
        if (type == QTextDocument::ImageResource) {
            const QImage picture = answer.value<QImage>();
            ZT_FUZZ_REQUIRE(!picture.isNull());
            ZT_FUZZ_REQUIRE(picture.size() != htmlFuzzOutsideSize);
        } else {
            ZT_FUZZ_REQUIRE(answer.toByteArray().size() <= kvx::CHtmlViewResources::kMaxBytes);
        }
        return answer;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    htmlFuzzApplication();
    const QString page =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ready = false;
    CCheckedHtmlView view(
        nullptr,
        [&page](QString &html, unsigned) {
            html = page;
            return true;
        },
        0, [](QString &, unsigned) { return true; }, 0);
    view.SetPageFolder(htmlFuzzPageFolder());
    view.resize(300, 200);
    // The page loads on the turns of the event loop after the view starts.
    for (int turn = 0; turn < 4 && !ready; ++turn) {
        QCoreApplication::processEvents();
        ready = view.GetHtmlDocument() != nullptr;
    }
    ZT_FUZZ_REQUIRE(ready);
    ZT_FUZZ_REQUIRE(view.GetHeightByWidth(300) >= 0);
    ZT_FUZZ_REQUIRE(view.GetWidthByHeight(200) <= kvx::ZtHtmlView::kMaxMeasuredWidth);

    // The names the page's folder offers, asked straight away.
    kvx::CHtmlViewResources resources;
    resources.SetPageFolder(htmlFuzzPageFolder());
    for (const char *refused : {"../outside/secret.png", "away.png", "zero.png", "pipe.png",
                                "/dev/zero", "sub"})
        ZT_FUZZ_REQUIRE(!resources.Load(QUrl(QLatin1String(refused))));
    ZT_FUZZ_REQUIRE(resources.Load(QUrl(QStringLiteral("sub/picture.png"))).has_value());
    return 0;
}
