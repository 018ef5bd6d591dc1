// Writes the golden logs and rasters of the chart library's golden tests into the folder it
// is given. Run by scripts/remake-goldens.sh only; the tests never write goldens.

#include "goldens/GoldenScenes.h"

#include "Platform/Canvas/QtCanvas.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: TessarinGoldens <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }
    std::vector<kvx::test::goldens::CGoldenScene> scenes = kvx::test::goldens::GoldenScenes();
    for (const auto &scene : kvx::test::goldens::ScreenOnlyScenes())
        scenes.push_back(scene);
    for (const auto &scene : kvx::test::goldens::TurnedTextScenes())
        scenes.push_back(scene);
    for (const auto &scene : scenes) {
        QImage image(scene.pixels, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(image);
            scene.draw(canvas);
        }
        const QString name = QString::fromLatin1(scene.name);
        if (!image.save(folder.filePath(name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "cannot write %s.png\n", scene.name);
            return 1;
        }
        QFile log(folder.filePath(name + QStringLiteral(".log")));
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            log.write(kvx::test::goldens::RecordScene(scene).toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s.log\n", scene.name);
            return 1;
        }
        std::printf("%s\n", scene.name);
    }
    return 0;
}
