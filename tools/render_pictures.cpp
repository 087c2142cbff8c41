// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every picture of a data folder to PNG, at its own size and at twice that size,
// so the artwork can be looked at without starting the program.
// Usage: render_pictures <data folder> <output folder>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

namespace {

bool renderAt(QSvgRenderer &renderer, const QSize &size, const QString &target)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(target);
}

// The viewBox is the picture's size in pixels; a fractional side is rounded up so nothing is cut.
QSize pixelSize(const QSvgRenderer &renderer)
{
    const QRectF box = renderer.viewBoxF();
    return QSize(int(std::ceil(box.width() - 0.01)), int(std::ceil(box.height() - 0.01)));
}

} // namespace

int main(int argc, char *argv[])
{
    // Rendering needs no screen: run headless unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_pictures <data folder> <output folder>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir target(QString::fromLocal8Bit(argv[2]));
    if (!source.exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 1;
    }
    if (!target.exists() && !QDir().mkpath(target.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    int failures = 0;
    const QFileInfoList pictures = source.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QFileInfo &picture : pictures) {
        QSvgRenderer renderer(picture.filePath());
        const QSize size = pixelSize(renderer);
        if (!renderer.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "%s: not a usable picture\n", qPrintable(picture.fileName()));
            ++failures;
            continue;
        }
        const QString base = target.filePath(picture.completeBaseName());
        if (!renderAt(renderer, size, base + QStringLiteral(".png")) ||
            !renderAt(renderer, size * 2, base + QStringLiteral("@2x.png"))) {
            std::fprintf(stderr, "%s: cannot write the PNG\n", qPrintable(picture.fileName()));
            ++failures;
            continue;
        }
        std::printf("%s %dx%d\n", qPrintable(picture.fileName()), size.width(), size.height());
    }
    return failures == 0 ? 0 : 1;
}
