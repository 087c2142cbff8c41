// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/bureau.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>
#include <utility>

namespace {

// The button texts of the message boxes, for a machine without Qt's French translations.
class BoutonsEnFrançais : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexte, const char *source, const char *, int) const override
    {
        static const std::pair<const char *, const char *> textes[] = {{"&Yes", "&Oui"}, {"&No", "&Non"}};
        if (qstrcmp(contexte, "QPlatformTheme") == 0)
            for (auto [anglais, français] : textes)
                if (qstrcmp(source, anglais) == 0)
                    return QString::fromUtf8(français);
        return {};
    }
};

} // namespace

void préparerEnvoiDesImages()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void préparerApplication(QApplication &application)
{
    // WM_CLASS on X11, the application id on Wayland.
    QApplication::setApplicationName(QStringLiteral("cadrelia"));
    QApplication::setDesktopFileName(QStringLiteral("cadrelia"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installerTraductions(&application, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

std::vector<std::jthread> devancerPolicesEtBus()
{
    // One thread each: the bus is wanted first, by the window's name, and the fonts a little later.
    std::vector<std::jthread> fils;
    // Only these platforms have a bridge to screen readers on the bus.
    const QString plateforme = QGuiApplication::platformName();
    if (plateforme == QLatin1String("xcb") || plateforme.startsWith(QLatin1String("wayland")))
        fils.emplace_back([] { QDBusConnection::sessionBus(); });
    fils.emplace_back([] { QFontDatabase::families(); });
    return fils;
}

void installerTraductions(QObject *propriétaire, const QString &dossier)
{
    // The translator installed last is asked first: Qt's own, then the fallback.
    QCoreApplication::installTranslator(new BoutonsEnFrançais(propriétaire));
    auto *qt = new QTranslator(propriétaire);
    if (qt->load(QStringLiteral("qtbase_fr"), dossier))
        QCoreApplication::installTranslator(qt);
}

void centrerSur(QWidget *fenêtre, const QRect &zone)
{
    // A window is moved by its frame, when the desktop gives it one.
    fenêtre->move(zone.center() - QRect(QPoint(), fenêtre->frameGeometry().size()).center());
}
