// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/memoirerh.h"
#include "reports/fenetreresultats.h"

#include "elements/accessibilite.h"
#include "elements/etats.h"
#include "elements/zoom.h"
#include "elements/bureau.h"
#include "core/dossierprogramme.h"
#include "elements/fond.h"
#include "elements/premiereimage.h"
#include "results/magasin.h"
#include "results/classe.h"
#include "results/prenom.h"
#include "results/sessionserveur.h"

#include <QKeyEvent>
#include <QNetworkInformation>
#include <QScreen>
#include <QStandardPaths>

// Builds the clock window from the services handed in, connects its elements to their handlers and
// takes it apart again. Slow work starts first, so that pictures and the class list are being read
// while the menus, the background and the other elements are made. The handlers come after all of
// these, because they are attached through pointers to them. From then on an event runs a small
// function that holds the window's address and passes control to one of its methods. The
// destructor silences the children before anything else, then ends what still uses the results
// store.
MémoireRH::MémoireRH(Services services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      Timer1(this, 50, false), Timer2(this, 1000, true), Timer4(this, 40, true), TimerF(this, 10, false),
      son1(std::move(services.lecteur)), horloge(std::move(services.horloge)),
      aléatoire(std::move(services.aléatoire)), dialogues(std::move(services.dialogues)),
      cheminRéglage(std::move(services.cheminRéglage)), catalogue(services.ensembles),
      résultats(std::make_unique<MagasinRésultats>(
          services.dossierRésultats.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                              : services.dossierRésultats,
          OptionsServeur{services.connexionServeur})),
      porte(std::move(services.fichiersClé), [this] { return horloge->instant(); })
{
    // Read from the program's own path first: the pictures are read on other threads while the window is built.
    dossierProg = dossierProgramme(services.cheminProgramme);
    dossierImages = dossierProg;
    lireSvgDAvance(dossierProg);
    // Both drawings are started here and collected by rendue near the end of the constructor,
    // which leaves them the whole building time to finish.
    RenduAvancé icône, pointeur;
    icône.lancer(dossierProg + "icone.svg", QSize(64, 64), 1.0);
    pointeur.lancer(dossierProg + "pointeur.svg", QSize(32, 32), 1.0);
    fichierAffichage = std::move(services.fichierAffichage);
    connexionServeur = services.connexionServeur;
    // The server's class list is read ahead, for the first set.
    résultats->élèvesDuServeur();
    // A bad server configuration does not stop the window from opening: it is noted in the results
    // store as an incident.
    if (!services.erreurConfigurationServeur.isEmpty())
        résultats->noterIncident(services.erreurConfigurationServeur);
    if (!connexionServeur.isEmpty())
        actualiserCopieServeur();
    // The school's server is tried again as soon as the network comes back, not after its pause.
    if (!services.connexionServeur.isEmpty()
        && QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability r) {
                    // Local and Site count as well as Online, since a server on the school's own
                    // network can answer without the Internet.
                    if (r != QNetworkInformation::Reachability::Disconnected)
                        résultats->réessayerServeur();
                });
    // Each window starts at 100 %; the remembered zoom is applied once it is built.
    setÉchelleScène(1.0);
    // Seen only by task lists and screen readers: the window has no title bar.
    setWindowTitle("CADRELIA");
    setAccessibleName("CADRELIA");
    setFont(policeFenêtre());

    installerAccessibilitéÉléments();
    // Several members of services have been moved out by now, among them the clock, the dialogues
    // and the display file. Code called from here on must use the window's own members for those.
    réunirEnsembles(services);
    construireMenus();
    rendreMenusAccessiblesAuClavier(barreMenus);
    // The client area holds the whole background, so that the day strip and Gus are seen in full.
    hauteurMenusÀCent = barreMenus->sizeHint().height();
    auto *fond = new Fond(this, dossierProg + "fond.svg");
    fond->MouseMove = [this] { Form_MouseMove(); };
    zone = fond;
    // The remembered first name is taken up only if the class list still contains it; otherwise
    // élève keeps the value it had.
    if (const QString retenu = prénomRetenu(dossierDonnées()); lireClasse(dossierDonnées()).contains(retenu))
        élève = retenu;
    montrerÉlève();
    // The child's answers wait on the results file, which the first frame need not.
    aprèsPremièreImage(this, [this] {
        lireRéponsesÉlève();
        montrerEnsemblesDeLÉlève();
    });
    // Takes the drawing started earlier, or draws the picture on the spot when that one comes back
    // null. The file, size and scale must stay the same as those given to lancer above, for
    // instance icone.svg at 64 × 64 and 1.0.
    const auto rendue = [this](RenduAvancé &avancé, const char *fichier, QSize taille) {
        const QImage image = avancé.prendre(dossierProg + fichier, taille, 1.0);
        return image.isNull() ? rendreImage(dossierProg + fichier, taille) : image;
    };
    setWindowIcon(QIcon(QPixmap::fromImage(rendue(icône, "icone.svg", QSize(64, 64)))));
    // Without a picture the usual cursor stays. The hot spot 0, 0 puts the point of the click at
    // the top left corner of the drawing.
    if (const QImage image = rendue(pointeur, "pointeur.svg", QSize(32, 32)); !image.isNull())
        setCursor(QCursor(QPixmap::fromImage(image), 0, 0));

    // The elements and the options page must both exist before relierGestionnaires, which writes
    // through their pointers.
    construireÉléments();
    construirePageoption();
    relierGestionnaires();
    construireRaccourcisAffichage();
    lireAffichage();
    ouvrirDansLÉcran();
}

MémoireRH::~MémoireRH()
{
    // The handlers call the window: none may run while its widgets are taken apart (a focus lost
    // on the way out makes an editable list report a choice).
    for (QObject *enfant : findChildren<QObject *>())
        enfant->blockSignals(true);
    // The set under way is closed while résultats still exists: the members are destroyed only
    // after this body has run.
    cloreEnsembleRésultats(FinEnsemble::abandonné);
    arrêterSon();
    attendreDevancés();
    // The results window and the menu's readings may be reading the store, which goes before the window's
    // children.
    delete fenêtreRésultats;
    // A QObject leaves its parent's list when it is deleted, so a child deleted here is not
    // deleted a second time by the window.
    delete filsServeur;
}

// Handlers are assigned, not added: giving an element a second one for the same event replaces the
// first.
void MémoireRH::relierGestionnaires()
{
    const std::pair<ÉlémentMenu *, void (MémoireRH::*)()> menus[] = {
        {optionLettres, &MémoireRH::optionLettres_Click},
        {quitter, &MémoireRH::quitter_Click},
        {UdeH, &MémoireRH::UdeH_Click},
        {Hactive, &MémoireRH::Hactive_Click},
        {montrer, &MémoireRH::montrer_Click},
        {score, &MémoireRH::score_Click},
        {aide, &MémoireRH::aide_Click},
        {apropos, &MémoireRH::apropos_Click},
        {choixÉlève, &MémoireRH::choixÉlève_Click},
        {voirRésultats, &MémoireRH::voirRésultats_Click},
        {exporterRésultats, &MémoireRH::exporterRésultats_Click},
        {exercicesClasse, &MémoireRH::exercicesClasse_Click},
        {effacerRésultats, &MémoireRH::effacerRésultats_Click},
    };
    // The init capture copies the method pointer into g, because a C++17 lambda cannot capture a
    // structured binding by name.
    for (auto [menu, gestionnaire] : menus)
        menu->Click = [this, g = gestionnaire] { (this->*g)(); };
    // The click keeps a reference to the catalogue's own entry, so the catalogue must not be
    // resized or reordered afterwards. The first branch is wrapped in std::function to give the
    // two lambdas, which have different types, a common one.
    for (const Ensemble &ensemble : catalogue)
        élémentEnsemble(ensemble)->Click = ensemble.clé == cléRévisions
                                               ? std::function<void()>([this] { choisirRévision(); })
                                               : [this, &ensemble] { choisirEnsemble(ensemble); };

    Label1.Change = [this] { Label1_Change(); };
    Label2.Change = [this] { Label2_Change(); };
    renvoiH.Change = [this] { renvoiH_Change(); };
    affichageMMS.Change = [this] { affichageMMS_Change(); };

    Timer1.Timer = [this] { Timer1_Timer(); };
    // Missed ticks arrive as one number, to be counted together.
    Timer1.Réveil = [this](int sautés) { compterTicksSautés(sautés); };
    Timer1.réveillerÀChaqueÉvénement();
    Timer2.Timer = [this] { Timer2_Timer(); };
    Timer4.Timer = [this] { Timer4_Timer(); };
    // Only the parity matters: from 1, three missed ticks give (1 + 3) % 2 = 0, and four give 1.
    // The count must not be negative, or the remainder could be -1.
    Timer4.Réveil = [this](int sautés) { compteChenille = (compteChenille + sautés) % 2; };
    TimerF.Timer = [this] { TimerF_Timer(); };

    Command2->MouseDown = [this] { Command2_MouseDown(); };
    Command2->MouseUp = [this] { Command2_MouseUp(); };
    Command3->MouseDown = [this] { Command3_MouseDown(); };
    Command3->MouseUp = [this] { Command3_MouseUp(); };
    Command5->Click = [this] { Command5_Click(); };
    // The face also asks questions: Permis, Valeur, AuxTouches and Minutes are answered from the
    // window's state at the moment of the call, so the face needs no copy to keep in step.
    faceHorloge->Permis = [this] { return flèchesActives(); };
    // A hand taken lets go of the arrows, as an arrow key does.
    faceHorloge->Prise = [this] { moteurAiguilles.lâcher(); };
    faceHorloge->Avance = [this] { avaiguilles(); };
    faceHorloge->Recule = [this] { reaiguilles(); };
    faceHorloge->Valeur = [this] { return heureLue(); };
    // Text3 is the element that receives the arrow keys, so the face counts as driven by them only
    // while Text3 has the focus and the arrows are active.
    faceHorloge->AuxTouches = [this] { return Text3->hasFocus() && flèchesActives(); };
    faceHorloge->Minutes = [this] { return minutesLues(); };
    Text3->KeyDown = [this](int touche) { Text3_KeyDown(touche); };

    départ->souris.Click = [this] { départ_Click(); };
    départ->souris.MouseDown = [this] { départ_MouseDown(); };
    départ->souris.MouseUp = [this] { départ_MouseUp(); };
    départ->souris.MouseMove = [this] { départ_MouseMove(); };

    // The index is captured by value, since i is gone once the loop ends.
    for (int i = 0; i < 9; ++i) {
        réponse[i]->souris.Click = [this, i] { réponse_Click(i); };
        // The background colour is itself the record of the choice: painting a box in caseChoisie
        // makes it report itself as checked.
        réponse[i]->Cochée = [this, i] { return réponse[i]->BackColor() == caseChoisie; };
    }
    Command4->Click = [this] { Command4_Click(); };

    boiteH->Change = [this] { boiteH_Change(); };
    boiteH->Click = [this] { boiteH_Click(); };
    // The key code is dropped, as the handler takes no argument; the same holds for the three
    // other lists.
    boiteH->KeyUp = [this](int) { boiteH_KeyUp(); };
    boiteM->Change = [this] { boiteM_Change(); };
    boiteM->Click = [this] { boiteM_Click(); };
    boiteM->KeyUp = [this](int) { boiteM_KeyUp(); };
    Combo1->Change = [this] { Combo1_Change(); };
    Combo1->Click = [this] { Combo1_Click(); };
    Combo1->GotFocus = [this] { Combo1_GotFocus(); };
    Combo1->KeyUp = [this](int) { Combo1_KeyUp(); };
    Combo2->Change = [this] { combo2_Change(); };
    Combo2->Click = [this] { combo2_Click(); };
    Combo2->GotFocus = [this] { combo2_GotFocus(); };
    Combo2->KeyUp = [this](int) { combo2_KeyUp(); };

    OK->Click = [this] { OK_Click(); };
    oui->Click = [this] { oui_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    Label10->souris.Click = [this] { Label10_Click(); };

    // Labels receive clicks through their souris member, so they cannot share the menus' table.
    const std::pair<Étiquette *, void (MémoireRH::*)()> clicsEntraînement[] = {
        {Htexte2, &MémoireRH::Htexte2_Click}, {Mtexte2, &MémoireRH::Mtexte2_Click},
        {renvoientrainement, &MémoireRH::renvoientrainement_Click}, {frame2, &MémoireRH::Frame2_Click},
        {Label7, &MémoireRH::Label7_Click}, {Label8, &MémoireRH::Label8_Click},
        {Label9, &MémoireRH::Label9_Click}, {Label14, &MémoireRH::Label14_Click},
        {Label15, &MémoireRH::Label15_Click},
    };
    for (auto [étiquette, gestionnaire] : clicsEntraînement)
        étiquette->souris.Click = [this, g = gestionnaire] { (this->*g)(); };

    // montrerQuestionSelonOption reads these two options when the hands of a difficult set are
    // judged. It tests Op1 first, for digits, then Op2, for words; with neither set, the question
    // stays as displayed.
    Op1->Click = [this] { Op1_Click(); };
    Op2->Click = [this] { Op2_Click(); };
    Command8->Click = [this] { Command8_Click(); };
}
