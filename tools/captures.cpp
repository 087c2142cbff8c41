// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window offscreen into PNG files, one per screen a child can see, at 100 %, and a few at 200 %
// and in full screen on 1920 x 1080. The clock and the draws are fixed, so that two runs give the same images.
// Usage: captures <output folder>   (run with QT_QPA_PLATFORM=offscreen)

#include "window/memoirerh.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QTemporaryFile>
#include <cstdio>

namespace {

class HorlogeArrêtée : public HorlogeSystème {
public:
    QTime maintenant() const override { return {10, 9, 30}; }
    QDateTime instant() const override { return {QDate(2027, 1, 4), maintenant(), Qt::UTC}; }
    QString texteHeure() const override { return maintenant().toString("HH:mm:ss"); }
};

class TiragesFixes : public GénérateurAléatoire {
public:
    double Rnd() override { return générateur.generateDouble(); }
    void réinitialiserDepuisHorloge() override { générateur.seed(1); }

private:
    QRandomGenerator générateur{1};
};

// The real sound, a fixed clock and fixed draws; no zoom remembered from the user's own settings.
Services servicesFixes()
{
    Services s = Services::réels();
    s.horloge = std::make_unique<HorlogeArrêtée>();
    s.aléatoire = std::make_unique<TiragesFixes>();
    s.fichierAffichage.clear();
    return s;
}

struct Écran {
    const char *nom;
    std::function<void(MémoireRH &)> préparer;
};

void enregistrer(MémoireRH &w, const QDir &dossier, const char *nom)
{
    QApplication::processEvents();
    const QString chemin = dossier.filePath(QString::fromUtf8(nom) + ".png");
    QPixmap image = w.grab();
    // The option dialog is a window of its own: draw it where it stands over the main window.
    if (w.Pageoption->isVisible()) {
        QPainter p(&image);
        p.drawPixmap(w.Pageoption->geometry().topLeft() - w.geometry().topLeft(), w.Pageoption->grab());
    }
    image.save(chemin);
    std::printf("%s\n", qPrintable(chemin));
}

// A check of the untouched hands (0 h 00, almost always wrong), then the timer until the hour hint hand and
// Gus's hint show together (the two hint hands blink in turn).
void vérifierEtMontrerIndices(MémoireRH &w, ÉlémentMenu *ensemble)
{
    ensemble->Click();
    w.départ_Click();
    w.départ_Click();
    const bool avecGus = w.clignoteMatinSoir != 0 || w.clignoteRapide != 0;
    for (int tick = 0; tick < 600; ++tick) {
        w.Timer1_Timer();
        if (!w.PLine2->isHidden() && (!avecGus || !w.gusCorrect->isHidden()))
            break;
    }
}

// A question of a set, in digits or in words: the first, or the one after that many presses of the button.
void poserCible(MémoireRH &w, ÉlémentMenu *ensemble, bool enLettres, int pressionsFaites = 0)
{
    (enLettres ? w.Op2 : w.Op1)->setValue(true);
    ensemble->Click();
    w.compteurDépart = pressionsFaites;
    w.départ_Click();
}

// A level-2 question answered one hour and five minutes off, then judged.
void jugerNiveau2(MémoireRH &w, ÉlémentMenu *ensemble, bool enLettres)
{
    poserCible(w, ensemble, enLettres, 26);
    const int h = w.boiteH->findText(w.renvoiH.Caption()), m = w.boiteM->findText(w.renvoiM.Caption());
    (enLettres ? w.Combo1 : w.boiteH)->setListIndex((h + 1) % w.boiteH->ListCount());
    (enLettres ? w.Combo2 : w.boiteM)->setListIndex((m + 1) % w.boiteM->ListCount());
    w.départ_Click();
}

// A level-3 question with the right box chosen or not, and the box below it chosen, then judged.
void jugerNiveau3(MémoireRH &w, bool avecLaBonne)
{
    poserCible(w, w.matinmin, false, 50);
    int juste = 0;
    while (w.mémoires.MémoireRH[std::size_t(juste)].BackColor != QColor(255, 0, 0))
        ++juste;
    if (avecLaBonne)
        w.réponse_Click(juste);
    w.réponse_Click((juste + 1) % 9);
    w.départ_Click();
}

// Training with the hands turned to h:m, the time written in digits or in words.
void entraîner(MémoireRH &w, bool enLettres, int heure, int minutes)
{
    (enLettres ? w.Op2 : w.Op1)->setValue(true);
    enLettres ? w.Op2_Click() : w.Op1_Click();
    w.UdeH_Click();
    for (int pas = 0; pas < heure * 12 + minutes / 5; ++pas)
        w.avaiguilles();
}

} // namespace

// Two offscreen screens: 1920 x 1080 for the full screen shots, a larger one where 200 % fits.
void écranClasse(QTemporaryFile &description)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !description.open())
        return;
    description.write(R"({"screens": [
        {"name": "classe", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
        {"name": "grand", "x": 1920, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96, "dpr": 1}]})");
    description.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + description.fileName().toLocal8Bit());
}

int main(int argc, char *argv[])
{
    QTemporaryFile description;
    écranClasse(description);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QDir dossier(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("captures"));
    QDir().mkpath(dossier.path());

    const Écran écrans[] = {
        {"01-horloge", [](MémoireRH &) {}},
        {"02-aiguilles-tournees",
         [](MémoireRH &w) {
             w.matinsoirmin_Click();
             w.départ_Click();
             for (int pas = 0; pas < 16 * 12 + 7; ++pas)
                 w.avaiguilles();
             w.Timer1_Timer();
         }},
        {"03-horloge-active",
         [](MémoireRH &w) {
             w.soirh_Click();
             w.Hactive_Click();
             w.Timer2_Timer();
         }},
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
        {"23-fin-ensemble",
         [](MémoireRH &w) {
             w.hnégatives_Click();
             while (w.compteurDépart < 72)
                 w.départ_Click();
         }},
        {"30-verification-indices", [](MémoireRH &w) { vérifierEtMontrerIndices(w, w.matinsoirmin); }},
        {"31-verification-quarts", [](MémoireRH &w) { vérifierEtMontrerIndices(w, w.quartdemiepositive); }},
        {"32-verification-moins", [](MémoireRH &w) { vérifierEtMontrerIndices(w, w.hnégatives); }},
        {"40-cible-heures-minutes-lettres", [](MémoireRH &w) { poserCible(w, w.matinmin, true); }},
        {"41-cible-heure-seule-lettres", [](MémoireRH &w) { poserCible(w, w.soirh, true); }},
        {"42-cible-quarts-chiffres", [](MémoireRH &w) { poserCible(w, w.quartdemiepositive, false); }},
        {"43-cible-quarts-lettres", [](MémoireRH &w) { poserCible(w, w.quartdemiepositive, true); }},
        {"44-cible-moins-chiffres", [](MémoireRH &w) { poserCible(w, w.hnégatives, false); }},
        {"45-cible-moins-lettres", [](MémoireRH &w) { poserCible(w, w.hnégatives, true); }},
        {"46-niveau2-lettres", [](MémoireRH &w) { poserCible(w, w.matinsoirmin, true, 26); }},
        {"47-niveau2-heures-lettres", [](MémoireRH &w) { poserCible(w, w.matinh, true, 26); }},
        {"48-niveau3-lettres", [](MémoireRH &w) { poserCible(w, w.matinmin, true, 50); }},
        {"49-niveau3-heures-lettres", [](MémoireRH &w) { poserCible(w, w.soirh, true, 50); }},
        {"50-niveau2-chiffres-juge", [](MémoireRH &w) { jugerNiveau2(w, w.matinsoirmin, false); }},
        {"51-niveau2-lettres-juge", [](MémoireRH &w) { jugerNiveau2(w, w.soirmin, true); }},
        {"52-niveau3-juge", [](MémoireRH &w) { jugerNiveau3(w, true); }},
        {"53-niveau3-juge-manque", [](MémoireRH &w) { jugerNiveau3(w, false); }},
        {"60-entrainement-chiffres", [](MémoireRH &w) { entraîner(w, false, 14, 55); }},
        {"61-entrainement-lettres", [](MémoireRH &w) { entraîner(w, true, 14, 55); }},
        {"62-montrer-plus",
         [](MémoireRH &w) {
             entraîner(w, false, 9, 20);
             w.montrer_Click();
             w.Label14_Click();
             w.Label15_Click();
         }},
        {"63-option", [](MémoireRH &w) { w.optionLettres_Click(); }},
        {"64-aide", [](MémoireRH &w) { w.aide_Click(); }},
        {"70-clavier-go",
         [](MémoireRH &w) {
             w.matinmin_Click();
             w.activateWindow();
             w.départ->setFocus(Qt::TabFocusReason);
         }},
    };
    // At 200 % and in full screen: the start, a level-3 question, training and the help.
    const char *const agrandis[] = {"01-horloge", "48-niveau3-lettres", "62-montrer-plus", "64-aide"};
    for (const Écran &écran : écrans) {
        for (const char *taille : {"", "-200", "-plein-ecran"}) {
            const bool agrandi = std::find_if(std::begin(agrandis), std::end(agrandis), [&](const char *n) {
                                     return qstrcmp(n, écran.nom) == 0;
                                 }) != std::end(agrandis);
            if (*taille && !agrandi)
                continue;
            MémoireRH w(servicesFixes());
            w.Form_Load();
            if (qstrcmp(taille, "-200") == 0 && QGuiApplication::screens().size() > 1) {
                w.setScreen(QGuiApplication::screens().at(1));
                w.setZoom(200);
            }
            w.show();
            if (qstrcmp(taille, "-plein-ecran") == 0)
                w.basculerPleinÉcran();
            écran.préparer(w);
            enregistrer(w, dossier, (QByteArray(écran.nom) + taille).constData());
        }
    }
    return 0;
}
