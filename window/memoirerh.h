// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window. Every screen is a set of these elements shown, hidden, moved or re-captioned;
// the procedures are grouped below by subsystem, each defined in that subsystem's folder. In each group the
// elements, cells and procedures keep the names the program has always had and come first; the project's
// own helpers follow under their own heading.

#include "elements/barremenus.h"
#include "elements/boites.h"
#include "elements/elements.h"
#include "elements/facehorloge.h"
#include "elements/fond.h"
#include "core/seams.h"
#include "core/catalogue.h"
#include "core/cleenseignant.h"
#include "core/moteuraiguilles.h"
#include "core/moteurclignotement.h"
#include "core/tirage.h"
#include "core/ensemblerevision.h"

#include <QDialog>
#include <QMenuBar>
#include <QTextBrowser>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class FenêtreEnsembles;
class FilsServeur;
class FenêtreRésultats;
class QLabel;
class MagasinRésultats;
enum class FinEnsemble;
enum class RèglePériode;
enum class RègleGus;
struct LigneJuge;
struct Inscrit;
struct QuestionJugée;
struct TableJuge;
struct RéponseJugée;

class MémoireRH : public QWidget {
public:
    explicit MémoireRH(Services services = Services::réels());
    ~MémoireRH() override;

    // ===== Window and life cycle (app/) =====
    void Form_Load();
    void rmiseà0();
    void ArrêtHorloge();
    void quitter_Click();
    void Form_MouseMove();

    // Menus.
    ÉlémentMenu *choixÉlève, *voirRésultats, *exporterRésultats, *exercicesClasse, *effacerRésultats;
    ÉlémentMenu *choix, *heurestotales, *matinh, *soirh, *matinsoirh, *hetmin, *hminsimple, *matinmin, *soirmin,
        *matinsoirmin, *hmindifficile, *quartdemiepositive, *hnégatives, *optionLettres, *quitter, *UdeH, *Hactive,
        *montrer, *score, *aide, *apropos;

    // Timers.
    Minuterie Timer1, Timer2, Timer4, TimerF;

    // Hidden state cells. Writing Label1, Label2, renvoiH or affichageMMS runs its _Change procedure inside the
    // write (Label1_Change, Label2_Change, renvoiH_Change, affichageMMS_Change), before the write returns.
    Cellule niveau{"1"}, Label1{"0"}, Label2{"0"}, Label3{"0"}, Label4{"0"}, Mrenvoi{"0"}, renvoiH{"0"},
        renvoiM{"0"}, affichageMMS{"0"}, RelaiF{"0"};

    // Clock face.
    Forme *Shape1;
    CadranDessiné *cadran; // paints the five lines
    Ligne *Line2, *Line1, *LineS, *gLine1, *PLine2;
    std::array<Étiquette *, 13> heus;
    std::array<Étiquette *, 12> Mints;
    Image *quart1, *quart2, *demie1, *flèche;
    Étiquette *MMS, *horlogeTexte;
    Bouton *Command3, *Command2, *Command5;
    ZoneTexte *Text3;

    // Question display.
    Étiquette *hhasard, *h, *minhasard, *Htexte, *Mtexte, *négatExplic, *Label6, *infoT;

    // Training display.
    Étiquette *frame2, *Label7, *Label8, *Label9, *renvoientrainement, *Htexte2, *Mtexte2, *Label14, *Label15;

    // Go button.
    Étiquette *départ;
    Forme *Shape2;

    // Answer column of level 3.
    std::array<Étiquette *, 9> réponse;
    std::array<Image *, 9> F, Image2;
    Cadre *Frame4;
    Étiquette *Label13;
    Bouton *Command4;

    // Level 2 frame.
    Cadre *Frame1;
    ListeDéroulante *boiteH, *boiteM, *Combo1, *Combo2;
    Étiquette *CorrectH, *CorrectM, *labelH, *min, *infoEx2;

    // Score field; fleur(1..24) keeps the program's numbering, slot 0 is unused.
    Image *Picture1;
    std::array<Image *, 25> fleur;
    Étiquette *ScoreCaption, *réScore, *Label10, *Label11;
    Bouton *OK;

    // End-of-set panel.
    Cadre *Frame3;
    ZoneTexte *Text1, *Text2;
    Bouton *oui, *Command1;

    // Day strip.
    Image *gus, *gusCorrect, *chenille, *Image3, *Image4, *Image5;
    Étiquette *matin, *soir;

    // Help viewer.
    QTextBrowser *RichTextBox1;

    // Option dialog.
    DialogueOption *Pageoption;
    Cadre *CouL;
    Étiquette *Label21;
    BoutonOption *Op1, *Op2;
    Bouton *Command8;

    // Window-level variables of the window and the clock face.
    // The hands' aiguilleH, aiguilleM, minutesTotales and the arrows' appuiAvance, appuiRecule, compteAppui.
    MoteurAiguilles moteurAiguilles;
    QString dossierProg, dossierImages;
    std::unique_ptr<LecteurSon> son1;
    int chenilleActive = 0, compteChenille = 0, modeEntraînement = 0;
    int clignoteM = 0, clignoteH = 0;
    // The blinks' compteCorrect, compteMatinSoir, compteRapide, compteAiguilles and their phases.
    MoteurClignotement moteurClignotement;
    int étapeParole = 0;

    // The project's own helpers of the window.
    // Another start of the program asked for this window.
    void ramenerDevant();
    Fond *zone; // the client area under the menu bar, with the background; places are relative to it
    BarreMenus *barreMenus;
    // Zoom and full screen (window/affichage.cpp): one scale for the whole scene, remembered per user.
    int zoom = 100; // percent, outside full screen
    // The nearest step at most that large which fits the screen; remembered.
    void setZoom(int pourcent);
    void zoomPlus();
    void zoomMoins();
    void basculerPleinÉcran();
    // Draws the whole scene at that scale, the twips unchanged.
    void appliquerÉchelle(double échelle);
    QString fichierAffichage; // where the zoom is remembered; empty remembers nothing
    // Outside services.
    std::unique_ptr<HorlogeSystème> horloge;
    std::unique_ptr<GénérateurAléatoire> aléatoire;
    Dialogues dialogues;
    QString cheminRéglage;
    double Rnd() { return aléatoire->Rnd(); }
    void Randomize() { aléatoire->réinitialiserDepuisHorloge(); }
    // The nine level-3 answers (the class's own name cannot name a member).
    struct {
        std::array<Cellule, 9> MémoireRH, MémoireRM;
    } mémoires;
    double RichTextBox1Left = -8790;

    // ===== Clock face (clock/) =====
    void heure();
    void avaiguilles();
    void reaiguilles();
    void Command2_MouseDown();
    void Command2_MouseUp();
    void Command3_MouseDown();
    void Command3_MouseUp();
    void Timer4_Timer();
    void Text3_KeyDown(int KeyCode);
    void bougeraiguilles();
    void Hactive_Click();
    void Timer2_Timer();
    void Timer1_Timer();
    void affichageMMS_Change();
    void renvoiH_Change();
    void gusDéplacementMatin();
    void gusDéplacementmidi();
    void gusDéplacementMatin2niveau();
    void gusDéplacementMidi2niveau();
    void gusDéplacementMetSniveau2();
    void Label2_Change();
    void bougeChenille();
    int heureFleurs = 0; // the hour of the hands when the training flowers were drawn

    // The project's own helpers of the clock face.
    void placerAiguillesExercice();
    void placerAiguillesExercice(const Dessin &d);
    // The face over the dial: the hands turned by mouse, finger or pen, and the face as a screen reader reads it.
    FaceHorloge *faceHorloge;
    // Where the arrows and the arrow keys turn the hands: level 1 and training.
    bool flèchesActives() const;
    // The time of the hands, in digits or in words as the option has it, and in minutes since 0 h.
    QString heureLue() const;
    int minutesLues() const;

    // ===== Time in words (words/) =====
    void enLettres();
    void Heurequartdemie();
    void HeuresNégatives();
    void négatExp();
    void Convertiseur(const QString &n);
    void controleOp();
    void correctLettres();
    void choixLettres();
    void entrainementLettres();
    void optionLettres_Click();
    void Op1_Click();
    void Op2_Click();
    void Command8_Click();
    void CentrageDonnées();
    void centrerHminhasard();
    void centrerQuartDemi();
    void centrerdemie();
    QString motConverti;
    std::array<QString, 9> heureLettres, minuteLettres;

    // ===== Exercises (exercises/) =====
    void matinh_Click();
    void soirh_Click();
    void matinsoirh_Click();
    void matinmin_Click();
    void soirmin_Click();
    void matinsoirmin_Click();
    void quartdemiepositive_Click();
    void hnégatives_Click();
    void matinh_Checked();
    void soirh_Checked();
    void matinsoirh_Checked();
    void matinmin_checked();
    void soirmin_Checked();
    void matinsoirmin_Checked();
    void quartdemiepositive_checked();
    void hnégatives_Checked();
    void heure0à12aiguilles();
    void heure12à24aiguilles();
    void Heure0à24aiguilles();
    void HeuredMinute0à12aiguilles();
    void HeureMinute12à24aiguilles();
    void HeureMinute0à24aigulles();
    void départ_Click();
    void départ_MouseDown();
    void départ_MouseUp();
    void départ_MouseMove();
    void chiffresboiteH();
    void BoiteHetM();
    void boiteH_Change();
    void boiteH_Click();
    void boiteH_KeyUp();
    void boiteM_Change();
    void boiteM_Click();
    void boiteM_KeyUp();
    void Combo1_Change();
    void Combo1_Click();
    void Combo1_GotFocus();
    void Combo1_KeyUp();
    void combo2_Change();
    void combo2_Click();
    void combo2_GotFocus();
    void combo2_KeyUp();
    void rappelMémoireHM();
    void réponse_Click(int Index);
    void controleiamge2();
    void Command4_Click();
    int compteurDépart = 0;

    // The project's own helpers of the exercises.
    // The sets of the menu, one row each, and their items in the same order; the checked one is the current set.
    std::span<const Ensemble> catalogue;
    const std::vector<ÉlémentMenu *> &ensembles() const { return élémentsEnsembles; }
    // The first set whose item is checked; none between sets.
    const Ensemble *ensembleCourant() const;
    // Whether a checked set is one that si holds for.
    bool unEnsembleCoché(const std::function<bool(const Ensemble &)> &si) const;
    ÉlémentMenu *élémentEnsemble(const Ensemble &ensemble) const;
    bool cibleCochée(Cible cible) const;
    bool ensembleHeuresEntières() const;
    bool ensembleHeuresMinutes() const;
    bool ensembleSimple() const;
    bool ensembleDifficile() const;
    // The level the cell niveau holds, 1 to 3, 4 once the set is over.
    int numéroNiveau() const { return int(niveau.valeur()); }

    // ===== Judging and feedback (feedback/) =====
#define CADRELIA_DÉCLARER(nom, fichier) void nom();
    CADRELIA_BRUITAGES(CADRELIA_DÉCLARER)
#undef CADRELIA_DÉCLARER
    void testsHmatin();
    void testsHaprèsmidi();
    void testsHmatinHaprèsmidi();
    void testsHmatinetMinutes();
    void testsHsoirMinutes();
    void testsHmatinsoirMinutes();
    void testsquartdemie();
    void sousTestsQuartDemie();
    void testsHeuresNégatives();
    void ControleClignotement();
    void ControleClignotementDemiQuart();
    void ControleClignotementMoins();
    void gusClignotement();
    void FleJuste();
    void fleFaux();
    void calculFleurs();
    void caculFleursEssai();
    void score_Click();
    void OkScore();
    void OK_Click();
    void oui_Click();
    void Command1_Click();
    void Label10_Click();
    void Command5_Click();
    void TimerF_Timer();
    int nbJustes = 0, nbFaux = 0, indexFleur = 0, entraînementActif = 0;
    int clignoteMatinSoir = 0, clignoteRapide = 0;

    // ===== Training (training/) =====
    void UdeH_Click();
    void Label1_Change();
    void Htexte2_Click();
    void Mtexte2_Click();
    void renvoientrainement_Click();
    void Frame2_Click();
    void Label7_Click();
    void Label8_Click();
    void Label9_Click();
    void montrer_Click();
    void Label14_Click();
    void Label15_Click();
    int minutesMontrées = 0, heuresAMMontrées = 0, montrerPlusActif = 0;

    // The project's own helpers of the training.
    // The two displays of the time of the hands under the dial, in digits and in words.
    std::array<QWidget *, 4> affichageChiffres() const;
    std::array<QWidget *, 3> affichageMots() const;

    // ===== Help and about (help/) =====
    void aide_Click();
    void apropos_Click();

    // ===== Results for the teacher (results/fenetres/) =====
    void choixÉlève_Click();
    void voirRésultats_Click();
    void exporterRésultats_Click();
    void exercicesClasse_Click();
    void effacerRésultats_Click();
    // The entry of Exporter… or Effacer les résultats… whose reading of the store runs on a thread of its own;
    // meanwhile it reads "Lecture en cours…" and neither starts another.
    ÉlémentMenu *lectureMenu = nullptr;
    std::unique_ptr<MagasinRésultats> résultats;
    QString élève;       // the child whose results are kept; empty while none is chosen
    QAction *menuRésultats; // its caption is the child's name
    void montrerÉlève();
    // The pupils' first names the child picks from; none before the teacher makes the list.
    QStringList classe() const;
    // "Qui es-tu ?" when there is a class: true when a name was pressed, and taken.
    bool demanderQuiEstLà();
    // Shows the child and keeps the name for the next start.
    void changerDÉlève(const QString &prénom);
    QString dossierDonnées() const;
    // The teacher's gate, before anything of the teacher's part: true when the teacher may go on (the right
    // code, a teacher's login on the school's server, or the results window already open); the code set
    // the first time. The title names what is asked for.
    bool porteEnseignant(const char *titre);
    FenêtreRésultats *fenêtreRésultats = nullptr;
    // The class sets' list and editor, and the school's server they may be kept on.
    FenêtreEnsembles *fenêtreEnsembles = nullptr;
    QString connexionServeur;
    // The class's sets and review setting on the school's server, read on a thread of its own into the copy
    // kept on this account (core/copieclasse.h), which stands in for them whenever the server is out of reach.
    void actualiserCopieServeur();
    FilsServeur *filsServeur = nullptr;
    template <typename T>
    void lireAuMenu(ÉlémentMenu *entrée, std::function<Résultat<T>()> lire, std::function<void(const Résultat<T> &)> fini);
    void effacerParmi(const std::vector<Inscrit> &inscrits);

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // The project's own helpers that only the window's procedures call.

    // Window and life cycle.
    void construireMenus();
    void construireRaccourcisAffichage();
    void lireAffichage();
    // At the remembered zoom, or the largest that fits the screen's free area, centred in it.
    void ouvrirDansLÉcran();
    void retenirAffichage() const;
    void placerScène();
    void disposerScène();
    QSize tailleScène() const;
    int hauteurMenusÀCent = 0;
    class QShortcut *sortiePleinÉcran = nullptr;
    void construireÉléments();
    void construirePageoption();
    void relierGestionnaires();

    // Clock face.
    void placerAiguille(Ligne *aiguille, double angle, double longueur);
    void répéterAppui();
    CasesAiguilles casesAiguilles() const;
    // Writes the cells and draws the hands as a step of the hands says, in its order.
    void faire(const Gestes &gestes);
    void placerAiguillesMaintenant();
    void nommerPériode(RèglePériode règle, double heure);
    void nommerPériodeExercice();
    Clignotants clignotants() const;
    void clignoterPériode(const PasPériode &pas);
    void compterTicksSautés(int sautés);
    void placerGus(const Cellule &source, RègleGus règle);
    void placerGusJournée(int heureDuJour);

    // Time in words.
    void lireOption();
    bool échecRéglageSignalé = false; // the settings file could not be written and the user was told

    // Exercises.
    std::vector<ÉlémentMenu *> élémentsEnsembles;
    // The program's sets and the class's own, read once at the start: a set changed or removed while it is
    // played is finished as it started.
    std::vector<Ensemble> ensemblesLus;
    QStringList dossiersExercices; // and the server's copy: where the class's sets and review setting are
    QString copieExercices;
    void réunirEnsembles(const Services &services);
    ÉlémentMenu *ensemblesClasse = nullptr; // the submenu "Exercices de la classe"; none without class sets
    // Only the sets for the child playing are offered; the submenu goes when none is.
    void montrerEnsemblesDeLÉlève();
    ÉlémentMenu *élémentNommé(const char *nom) const;
    void nommerÉlémentsEnsembles();

    // Reviews: the answers of the child playing, read when the child is known and added to as each question
    // is judged; "Mes révisions" is one row of the catalogue, its value that of the question on screen.
    std::vector<RéponseDonnée> réponsesÉlève;
    // What the school's server last gave of that child's answers, kept for each new reading of this computer's.
    QString élèveServeur;
    std::vector<RéponseDonnée> réponsesServeur;
    bool révisionsAutorisées = false;
    std::size_t indiceRévision = 0;
    std::optional<Révision> révisionJouée;
    Ensemble &ligneRévision();
    void lireRéponsesÉlève();
    void noterRéponseÉlève(const QuestionJugée &q, const QString &uid);
    bool révisionOffertePourLÉlève() const;
    Révision révisionDeLÉlève() const;
    void choisirRévision();
    void poserQuestionRévision();
    void choisirEnsemble(const Ensemble &choisi);
    void décocherEnsembles();
    void cacherEntraînement();
    void générerSiCourant(const char *nom);
    void générer(const Ensemble &ensemble);
    void générerSimple(const Ensemble &ensemble);
    void générerDifficile(const Ensemble &ensemble);
    void tirerCible(const Ensemble &ensemble);
    const Ensemble &ensembleDeCible(Cible cible) const;
    void écrireQuart();
    void écrireMoins();
    QuestionPosée questionPosée; // the question on screen, from its draw to its record
    void appelerGénérateurs(bool difficiles);
    void appelerJuges();
    void apparenceActive();
    void apparenceRepos();
    void finDEnsemble();
    // One press of the question button, by the kind of question of its level.
    void montrerConsigne(const Appui &appui);
    void appuiRéglage(const Appui &appui, const QString &état);
    void appuiListes(const Appui &appui, const QString &état);
    void appuiChoix(const Appui &appui, const QString &état);
    void appuiRéglageDifficile(const Appui &appui, const QString &état);
    void déplacerGusLecture();
    void rendreBoiteHAtteignable();
    // Level 2: a box of a pair puts its partner on the same item; a box is being set from its partner.
    void accorder(ListeDéroulante *source, ListeDéroulante *partenaire);
    void revenirAuPremier(ListeDéroulante *boîte);
    void suivreEnMots(ListeDéroulante *chiffres, ListeDéroulante *mots);
    bool accordEnCours = false;
    // The marks of a judged choice: over the box, and beside it; each named for screen readers.
    void poserSurLaCase(std::size_t i, const char *fichier, const char *nom);
    void marquerÀCôté(std::size_t i, const char *fichier, const char *nom);
    void jugerRéglage();
    void arrêterHorlogeSansFlèches();
    // Tells a screen reader what a press of the question button brought, from the caption it had.
    void annoncerAppui(const QString &avant);
    QString texteQuestion() const;
    QString texteVerdict() const;

    // Judging and feedback.
    void jouer(Bruit bruit);
    void arrêterSon();
    void jouerFichier(const QString &fichier);
    // Where a question's verdict is decided; the row that held, or none. At level 1 the set's own operation
    // places the hint hands; the lists of level 2 have none, and their tables cannot ask for them.
    const LigneJuge *rendreVerdict(const TableJuge &table, const RéponseJugée &jugée, void (MémoireRH::*aiguilles)());
    const LigneJuge *rendreVerdict(const TableJuge &table, const RéponseJugée &jugée);
    const LigneJuge *appliquerVerdict(const TableJuge &table, const RéponseJugée &jugée,
                                      const std::function<void()> &placerAiguillesIndices);
    void jugerAiguilles(const TableJuge &table, const QString &minuteAttendue,
                        void (MémoireRH::*aiguilles)());
    void noterRéponse(const QString &image, int &compteur);
    void viderFleurs();
    void montrerQuestionSelonOption();
    void jugerAiguillesEnsemble(const Ensemble &ensemble);
    void jugerSiCourant(const char *nom);
    void placerIndicesAiguilles(double heureIndice, int minuteIndice);

    // Training.
    // The time of the hands under the dial, in digits or in words; the other display is hidden.
    void afficherHeureEntraînement(bool enLettres);

    // Help.
    void placerAide();
    void fermerAide();
    void chargerAideÀÉchelle();

    // Results.
    PorteEnseignant porte;
    bool créerCodeEnseignant(const QString &titre);
    QString cléEnsemble; // of the set being played; empty between sets
    QString élèveEnsemble; // whose set it is
    int justesAvant = 0, fauxAvant = 0; // the set's answers already counted when its record began
    void débuterEnsembleRésultats();
    // The set's record is about to be erased: closed first, so that nothing of it waits for an end, and the
    // questions still to come go to a new record, begun with the first of them.
    void reprendreAprèsEffacement();
    bool repriseAttendue = false;
    // Whether a judged question has a record to go to, begun here after an erase.
    bool ensembleÀNoter();
    void ouvrirEnsembleRésultats();
    QuestionJugée questionJugée() const;
    // The question on screen has just been judged by that row of that table, on that answer.
    void noterQuestion(const TableJuge &table, const LigneJuge &ligne, const RéponseJugée &jugée);
    // The level-3 boxes chosen have just been judged.
    void noterChoix(bool juste);
    void cloreEnsembleRésultats(FinEnsemble fin);
    QString nomEnsemble() const;
};
