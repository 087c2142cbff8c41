// SPDX-License-Identifier: GPL-3.0-or-later
// Starts either the program's window or a bare Qt window with a menu bar, reports the moment of its first
// painted frame, stays up for a while, then reports its CPU time and peak memory; staying up longer than five
// seconds, it also reports its CPU time five seconds after the first frame.
// Usage: demarrage programme|horloge|question|nu|nu-chenille|nu-image <seconds to stay up after the first frame>
// [plein]
// "horloge" chooses the live clock, "question" puts the program on an idle level-1 question (the hint timer
// running) once painted; "plein" then switches the window to full screen. "nu-chenille" is the bare window
// with only a caterpillar's crawl: what moving one small opaque box every 80 ms costs Qt by itself;
// "nu-image" crawls the program's own caterpillar picture, transparent, over its background picture, with plain
// Qt widgets: what Qt asks for the crawl as the window shows it.

#include "elements/bureau.h"
#include "elements/premiereimage.h"
#include "window/memoirerh.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QMenuBar>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

double maintenantSecondes()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

constexpr int secondesPourSePoser = 5;

// User and system time of all the threads so far, in seconds.
double tempsProcesseur(long *rssMaxKo = nullptr)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    if (rssMaxKo)
        *rssMaxKo = u.ru_maxrss;
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QPixmap imageSvg(const QString &chemin, QSize taille)
{
    QPixmap image(taille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QSvgRenderer(chemin).render(&p);
    return image;
}

void terminer()
{
    long rssMaxKo = 0;
    const double cpu = tempsProcesseur(&rssMaxKo);
    std::printf("cpu %.6f rss_max_kb %ld\n", cpu, rssMaxKo);
    std::fflush(stdout);
    QApplication::quit();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool imageNue = argc > 1 && qstrcmp(argv[1], "nu-image") == 0;
    const bool chenilleNue = imageNue || (argc > 1 && qstrcmp(argv[1], "nu-chenille") == 0);
    const bool nu = chenilleNue || (argc > 1 && qstrcmp(argv[1], "nu") == 0);
    // The program as it starts itself; the bare window as Qt is by default.
    if (!nu)
        préparerEnvoiDesImages();
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const int durée = argc > 2 ? std::atoi(argv[2]) : 0;

    std::unique_ptr<QWidget> fenêtre;
    std::function<void()> ensuite;
    if (nu) {
        fenêtre = std::make_unique<QWidget>();
        fenêtre->setFixedSize(619, 550);
        auto *barre = new QMenuBar(fenêtre.get());
        for (const char *m : {"Choix", "Entraînement", "Horloge", "Montrer", "Score", "Aide", "A propos"})
            barre->addMenu(QString::fromUtf8(m))->addAction(QStringLiteral("article"));
        if (chenilleNue) {
            QWidget *chenille;
            if (imageNue) {
                const QString dossier = QCoreApplication::applicationDirPath() + QLatin1Char('/');
                auto *fond = new QLabel(fenêtre.get());
                fond->setGeometry(fenêtre->rect());
                fond->setPixmap(imageSvg(dossier + "fond.svg", fenêtre->size()));
                fond->lower();
                auto *image = new QLabel(fenêtre.get());
                image->setPixmap(imageSvg(dossier + "chenille.svg", QSize(48, 48)));
                chenille = image;
            } else {
                chenille = new QWidget(fenêtre.get());
                chenille->setAutoFillBackground(true);
                chenille->setPalette(QPalette(Qt::darkGreen));
            }
            chenille->setGeometry(10, 460, 48, 48);
            auto *pas = new QTimer(fenêtre.get());
            pas->setTimerType(Qt::PreciseTimer);
            QObject::connect(pas, &QTimer::timeout, chenille, [chenille] {
                chenille->move(chenille->x() > 530 ? 10 : chenille->x() + 24, chenille->y());
            });
            pas->start(80);
        }
    } else {
        auto *w = new MémoireRH;
        w->Form_Load();
        fenêtre.reset(w);
        const bool question = qstrcmp(argv[1], "question") == 0;
        const bool horloge = qstrcmp(argv[1], "horloge") == 0;
        const bool plein = argc > 3 && qstrcmp(argv[3], "plein") == 0;
        ensuite = [w, question, horloge, plein] {
            if (question) {
                w->matinmin_Click();
                w->départ_Click();
            } else if (horloge) {
                w->Hactive_Click();
            }
            if (plein)
                w->basculerPleinÉcran();
        };
    }
    PremièreImage mesure([durée, ensuite] {
        std::printf("peint %.6f\n", maintenantSecondes());
        std::fflush(stdout);
        if (ensuite)
            ensuite();
        // What staying up costs, once the mode is set and what the start left for later is done, is "cpu" less
        // this, read this many seconds after the first frame.
        if (durée > secondesPourSePoser)
            QTimer::singleShot(secondesPourSePoser * 1000, qApp, [] {
                std::printf("cpu_pose %d %.6f\n", secondesPourSePoser, tempsProcesseur());
                std::fflush(stdout);
            });
        QTimer::singleShot(durée * 1000, qApp, terminer);
    });
    fenêtre->show();
    return application.exec();
}
