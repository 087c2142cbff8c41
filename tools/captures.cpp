// Renders the window offscreen into PNG files, one per screen a child can see.
// Usage: captures <output folder>   (run with QT_QPA_PLATFORM=offscreen)

#include "app/memoirerh.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>

namespace {

struct Écran {
    const char *nom;
    std::function<void(MémoireRH &)> préparer;
};

void enregistrer(MémoireRH &w, const QDir &dossier, const char *nom)
{
    QApplication::processEvents();
    const QString chemin = dossier.filePath(QString::fromUtf8(nom) + ".png");
    w.grab().save(chemin);
    std::printf("%s\n", qPrintable(chemin));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QDir dossier(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("captures"));
    QDir().mkpath(dossier.path());

    const Écran écrans[] = {
        {"01-horloge", [](MémoireRH &) {}},
        {"20-ensemble-introduction", [](MémoireRH &w) { w.matinmin_Click(); }},
        {"21-ensemble-niveau1",
         [](MémoireRH &w) {
             w.matinmin_Click();
             w.départ_Click();
         }},
        {"22-score",
         [](MémoireRH &w) {
             w.matinh_Click();
             for (int question = 0; question < 9; ++question)
                 question % 3 ? w.FleJuste() : w.fleFaux();
             w.compteurDépart = 27;
             w.score_Click();
         }},
    };
    for (const Écran &écran : écrans) {
        MémoireRH w;
        w.Form_Load();
        w.show();
        écran.préparer(w);
        enregistrer(w, dossier, écran.nom);
    }
    return 0;
}
