// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/doubles.h"

#include "results/classe.h"

#include <QFileInfo>
#include <QtTest>

// Stands in for the clock, the random draws, the sound player and the dialogs of a real MémoireRH,
// so that a test can script them and read back what was asked. The Fenêtre constructors differ in
// the settings file, exercise sets or server connection they choose, and all end in construire,
// which hands the doubles to the window. The dialog callbacks then record into the fixture's lists
// and return its preset answers, so an answer must be set before the event that asks for it. With
// a Fenêtre built, prendre goes through the name dialog in that way.
double AléatoireScripté::Rnd()
{
    if (!tirages.empty()) {
        dernier = tirages.front();
        tirages.pop_front();
    }
    return dernier;
}

void LecteurEnregistreur::open(const QString &chemin)
{
    commandes << "open " + chemin;
    ouvert = chemin;
}

void LecteurEnregistreur::play()
{
    commandes << "play";
    // The name comes from the last open; stop and close leave ouvert as it is, so playing again
    // records the same file again.
    joués << QFileInfo(ouvert).fileName();
}

int fleursOuvertes(const MémoireRH &w)
{
    int n = 0;
    // The slots are read from 1 to 24; index 0 is not counted.
    for (int i = 1; i <= 24; ++i)
        n += w.fleur[i]->estVide() ? 0 : 1;
    return n;
}

Fenêtre::Fenêtre(QTime heure, bool charger) : dossierPropre(std::make_unique<DossierRéglage>())
{
    construire(dossierPropre->chemin(), heure, charger);
}

// dossierPropre stays null here. The caller owns réglage, whose temporary folder is deleted with
// it, so it must outlive the window's use of the settings file.
Fenêtre::Fenêtre(const DossierRéglage &réglage, QTime heure, bool charger)
{
    construire(réglage.chemin(), heure, charger);
}

// The span owns nothing, so the caller's sets must stay alive while it is in use. It is set in the
// initialiser list because construire reads it.
Fenêtre::Fenêtre(std::span<const Ensemble> e, QTime heure)
    : dossierPropre(std::make_unique<DossierRéglage>()), ensembles(e)
{
    construire(dossierPropre->chemin(), heure, true);
}

Fenêtre::Fenêtre(const QStringList &dossiers, QTime heure)
    : dossierPropre(std::make_unique<DossierRéglage>()), dossiersExercices(dossiers)
{
    construire(dossierPropre->chemin(), heure, true);
}

Fenêtre::Fenêtre(const QString &connexionServeur) : dossierPropre(std::make_unique<DossierRéglage>())
{
    construire(dossierPropre->chemin(), QTime(10, 0, 0), true, connexionServeur);
}

void Fenêtre::construire(const QString &cheminRéglage, QTime heure, bool charger, const QString &connexionServeur)
{
    Services s;
    s.connexionServeur = connexionServeur;
    auto h = std::make_unique<HorlogeFixe>();
    h->heure = heure;
    // The address is taken before the std::move below empties h. The three raw pointers own
    // nothing and are valid only while the moved objects live.
    horloge = h.get();
    auto a = std::make_unique<AléatoireScripté>();
    aléatoire = a.get();
    auto l = std::make_unique<LecteurEnregistreur>();
    lecteur = l.get();
    s.horloge = std::move(h);
    s.aléatoire = std::move(a);
    s.lecteur = std::move(l);
    // The lambda captures this and reads réponseOuiNon at each call, so a test can change the
    // answer between two questions.
    s.dialogues.demanderOuiNon = [this](QWidget *, const QString &texte, const QString &titre) {
        questions << titre + "|" + texte;
        return réponseOuiNon;
    };
    s.dialogues.informer = [this](QWidget *, const QString &texte, const QString &titre) {
        informations << titre + "|" + texte;
    };
    s.dialogues.choisirDansListe = [this](QWidget *, const QString &titre, const QString &texte, const QStringList &items,
                                          const QString &actuel, bool) {
        listesProposées << titre + "|" + items.join(',');
        textesListes << texte;
        préchoisis << actuel;
        return choixDansListe;
    };
    s.dialogues.saisirCode = [this](QWidget *, const QString &titre, const QString &texte) -> std::optional<QString> {
        codesDemandés << titre + "|" + texte;
        // Calling an empty std::function would throw, so a test that clears répondreCode gets a
        // cancelled dialog instead.
        return répondreCode ? répondreCode(texte) : std::nullopt;
    };
    // These are only paths inside a temporary folder; nothing here creates the files or their
    // subfolders.
    s.fichiersClé = {dossierClé.filePath("etc/enseignant.conf"), dossierClé.filePath("compte/enseignant.conf")};
    s.dialogues.choisirFichier = [this](QWidget *, const QString &, const QString &, const QString &) {
        return fichierExport;
    };
    s.dialogues.choisirFichierÀLire = [this](QWidget *, const QString &, const QString &) { return fichierÀLire; };
    s.dialogues.choisirPrénom = [this](QWidget *, const QStringList &prénoms) {
        prénomsProposés << prénoms.join(',');
        return choixPrénom;
    };
    s.dossierRésultats = dossierRésultats.path();
    s.cheminProgramme = QStringLiteral(CADRELIA_SOURCE_DATA) + "cadrelia";
    s.cheminRéglage = cheminRéglage;
    s.ensembles = ensembles;
    s.dossiersExercices = dossiersExercices;
    w = std::make_unique<MémoireRH>(std::move(s));
    // With charger false, Form_Load has not run yet, which lets a test set up the doubles before
    // calling it.
    if (charger)
        w->Form_Load();
}

void prendre(Fenêtre &f, const QString &nom)
{
    QStringList classe = lireClasse(f.dossierRésultats.path());
    // The name is added only when absent, so taking the same child twice doesn't list it twice. A
    // failed QVERIFY returns from prendre alone, and the calling test goes on.
    if (!classe.contains(nom))
        QVERIFY(écrireClasse(f.dossierRésultats.path(), classe << nom));
    // Set before the click, since choisirPrénom returns it while the click is being handled.
    f.choixPrénom = nom;
    f.w->choixÉlève_Click();
    QCOMPARE(f.w->élève, nom);
}
