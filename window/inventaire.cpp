// SPDX-License-Identifier: GPL-3.0-or-later
// The window's elements as loaded: places in twips, looks and initial states.

#include "core/cadran.h"
#include "core/gus.h"
#include "elements/etats.h"
#include "elements/fond.h"
#include "elements/premiereimage.h"
#include "window/memoirerh.h"
#include "core/reglage.h"
#include "elements/boites.h"
#include "elements/zoom.h"

namespace {

// Colours are written 0xRRGGBB and so are never negative: -1 cannot be mistaken for one, whereas 0
// is black.
constexpr int aucune = -1; // no colour of its own: transparent, or the system's colour

// One bit for each trait, to be joined with |. A label that is autoTaille, transparent and centré
// carries 1 + 2 + 4 = 7. A new trait needs the next free power of two, 512.
enum Drapeau : unsigned {
    autoTaille = 1, transparent = 2, centré = 4, àDroite = 8, bordure = 16, retourLigne = 32, caché = 64,
    gras = 128, italique = 256
};

// One label as a table row. The rows are filled by position, so a change in the order of the
// fields means changing every row.
struct DéfÉtiquette {
    // Address of the window's own pointer, where créer stores the new label.
    Étiquette **cible;
    QWidget *parent;
    // Left, top, width and height in twips, counted from the parent's corner.
    double l, t, w, h;
    // UTF-8 text, read while créer runs, so a buffer that lives only through that call is enough.
    const char *légende;
    Famille famille;
    double points;
    // Text and background colours as 0xRRGGBB, or aucune.
    int encre, fond;
    unsigned drapeaux;
};

// The alpha byte is ignored by QColor::fromRgb, so 0x0000FF gives an opaque blue although its top
// byte is zero.
QColor couleur(int rgb) { return QColor::fromRgb(QRgb(rgb)); }

// Makes the label, stores it through the row's pointer and applies the row. The parent widget owns
// the label; the window's member only refers to it.
void créer(const DéfÉtiquette &d)
{
    auto *é = new Étiquette(d.parent);
    *d.cible = é;
    é->setVisible(!(d.drapeaux & caché));
    é->setPolice(police(d.famille, d.points, d.drapeaux & gras, d.drapeaux & italique));
    if (d.encre != aucune)
        é->setForeColor(couleur(d.encre));
    if (d.fond != aucune)
        é->setBackColor(couleur(d.fond));
    // A background colour wins over the transparent flag: a row that has both is painted filled.
    é->setTransparent(d.fond == aucune && (d.drapeaux & transparent));
    // centré wins if a row also has àDroite; with neither, the text starts at the left.
    é->setAlignement(d.drapeaux & centré ? Qt::AlignHCenter : d.drapeaux & àDroite ? Qt::AlignRight : Qt::AlignLeft);
    é->setBorderStyle(d.drapeaux & bordure ? 1 : 0);
    é->placer(d.l, d.t, d.w, d.h);
    é->setWordWrap(d.drapeaux & retourLigne);
    é->setCaption(QString::fromUtf8(d.légende));
    // Turned on only once the font, place and caption are in, so that they are settled when the
    // text decides the size.
    é->setAutoSize(d.drapeaux & autoTaille);
}

// Adds a line to the dial with its ends in twips, the first end being the pivot for the hands. The
// dial makes the line; the caller only keeps the pointer to move or hide it.
Ligne *ligne(CadranDessiné *cadran, double x1, double y1, double x2, double y2, int rgb, int largeur,
             Qt::PenStyle trait = Qt::SolidLine)
{
    auto *l = cadran->ajouterLigne();
    l->setBorderColor(couleur(rgb));
    l->setBorderWidth(largeur);
    l->setBorderStyle(trait);
    l->setExtrémités(x1, y1, x2, y2);
    return l;
}

// Places an element and hands it back with its own type, so that it can be created, placed and
// stored in one expression. Visible here is the element's own flag: inside a hidden frame it
// appears only when the frame does.
template <class T> T *placé(T *élément, double l, double t, double w, double h, bool visible = true)
{
    élément->placer(l, t, w, h);
    élément->setVisible(visible);
    return élément;
}

// An empty file name gives an element with its place but no picture, to be loaded later, as the
// flowers are.
Image *image(QWidget *parent, double l, double t, double w, double h, const QString &fichier, bool visible)
{
    auto *i = placé(new Image(parent), l, t, w, h, visible);
    i->LoadPicture(fichier);
    return i;
}

// The caption also serves as the name for screen readers. A button with an arrow or a picture for
// a caption must be given a better name afterwards.
Bouton *bouton(QWidget *parent, double l, double t, double w, double h, const char *légende, int fond,
               const QFont &f, bool visible = true)
{
    auto *b = placé(new Bouton(parent), l, t, w, h, visible);
    b->setCaption(QString::fromUtf8(légende));
    b->setAccessibleName(b->Caption());
    b->setBackColor(couleur(fond));
    b->setPolice(f);
    return b;
}

// The starting text is separate from the items and need not be one of them: Combo1 holds digits
// and starts on "zéro".
ListeDéroulante *liste(QWidget *parent, double l, double t, double w, double h, int fond, int encre, double points,
                       const QStringList &éléments, const char *texte)
{
    auto *c = placé(new ListeDéroulante(parent), l, t, w, h);
    c->setPolice(police(Famille::Arial, points, true));
    c->setBackColor(couleur(fond));
    c->setForeColor(couleur(encre));
    c->garnir(éléments, QString::fromUtf8(texte));
    return c;
}

// Counts from 0 up to and including the limit: nombres(55, 5) gives the 12 texts 0, 5, … 55 and
// nombres(23, 1) gives 24. The step must be above zero, or the loop would not end.
QStringList nombres(int jusquà, int pas)
{
    QStringList l;
    for (int n = 0; n <= jusquà; n += pas)
        l << QString::number(n);
    return l;
}

// A text of the end panel, both read-only and disabled so that it takes neither typing nor focus.
// It spans 120 to 4335 of the panel's 4395 twips.
ZoneTexte *texteFin(QWidget *parent, double t, double h, int encre, const char *texte)
{
    auto *z = placé(new ZoneTexte(parent), 120, t, 4215, h);
    z->setReadOnly(true);
    z->setEnabled(false);
    z->setBackColor(couleur(0xFFE0C0));
    z->setForeColor(couleur(encre));
    z->setPolice(police(Famille::SansSerif, 13.5));
    z->setCentré(true);
    z->setText(QString::fromUtf8(texte));
    return z;
}

// Frames start hidden. What is put in them can be marked visible at once, as it shows only when
// the frame is opened.
Cadre *cadre(QWidget *parent, double l, double t, double w, double h, int fond)
{
    auto *c = placé(new Cadre(parent), l, t, w, h, false);
    c->setBackColor(couleur(fond));
    return c;
}

// One row of the level-3 answer column: the answer box, the flower beside it, the mark laid over the box.
struct Bande {
    double l, t, w; // the height is the same on every row
};
// Flowers carry their own height because the first row's is 675 and the others' 585.
struct Pavé {
    double l, t, w, h;
};
// The mark starts 60 twips above its box and, being 615 high against 495, ends 60 below it. Move a
// box and its mark must move with it.
struct Rangée {
    Bande réponse;
    Pavé fleur;
    Bande marque;
};

// The index is the same everywhere: row i serves réponse[i], F[i] and Image2[i], and the results
// pair réponse[i] with the proposed answer i. Reordering the rows therefore moves the answers on
// the screen.
constexpr Rangée rangées[9] = {
    {.réponse = {6480, 1410, 2685}, .fleur = {6060, 1290, 330, 675}, .marque = {6420, 1350, 2740}},
    {.réponse = {6450, 2040, 2715}, .fleur = {6090, 2010, 330, 585}, .marque = {6420, 1980, 2710}},
    {.réponse = {6450, 2670, 2715}, .fleur = {6090, 2670, 330, 585}, .marque = {6420, 2610, 2740}},
    {.réponse = {6450, 3330, 2715}, .fleur = {6120, 3330, 330, 585}, .marque = {6450, 3270, 2740}},
    {.réponse = {6480, 3990, 2685}, .fleur = {6120, 3990, 330, 585}, .marque = {6450, 3930, 2740}},
    {.réponse = {6510, 4650, 2655}, .fleur = {6150, 4650, 330, 585}, .marque = {6480, 4590, 2740}},
    {.réponse = {6510, 5310, 2655}, .fleur = {6150, 5310, 330, 585}, .marque = {6450, 5250, 2740}},
    {.réponse = {6480, 5970, 2685}, .fleur = {6150, 5970, 330, 585}, .marque = {6450, 5910, 2740}},
    {.réponse = {6480, 6630, 2685}, .fleur = {6150, 6600, 330, 585}, .marque = {6450, 6570, 2740}},
};

// Left and top in twips inside the tree picture, not the scene; the flowers all have the same
// size.
struct Point { double l, t; };

// Entry 0 only fills the place, as flowers are numbered 1 to 24. The order is the order of
// blooming, scattered on purpose of the places: the first answer's flower is at 420, 300 and the
// second's far lower, at 360, 2520.
constexpr Point placesFleurs[25] = {
    {0, 0},       {420, 300},   {360, 2520},  {1500, 480},  {1860, 930},  {2400, 1560}, {1620, 2400},
    {630, 3450},  {150, 1380},  {1170, 1740}, {2400, 2820}, {930, 2460},  {1410, 90},   {1560, 1500},
    {1710, 2970}, {2130, 3720}, {750, 1320},  {510, 690},   {90, 3240},   {1080, 720},  {450, 1890},
    {2280, 1140}, {1650, 3900}, {2070, 2550}, {840, 0},
};

// Place and size in twips from the scene's corner.
struct PlaceLabel { double l, t, w, h; };

// Clockwise from the top: entry 0 is the place of 24, entry 3 on the right that of 15, entry 6 at
// the bottom that of 18. Entry 12 is no thirteenth hour but the small 0 under the 24.
constexpr PlaceLabel placesHeus[13] = {
    {2970, 1890, 435, 375}, {4080, 2310, 435, 435}, {4710, 3120, 435, 435}, {5100, 4050, 435, 435},
    {4700, 5050, 435, 420}, {3990, 5730, 435, 435}, {2970, 6120, 435, 435}, {1890, 5700, 435, 435},
    {1150, 5030, 435, 435}, {810, 4020, 435, 435},  {1380, 3120, 435, 435}, {2040, 2340, 435, 435},
    {3120, 2220, 165, 300},
};

// Clockwise from the top, one place every five minutes: entry 3, on the right, is for 15. These
// lie on a wider ring than the hours.
constexpr PlaceLabel placesMints[12] = {
    {3090, 990, 180, 360},  {4620, 1440, 180, 360}, {5610, 2580, 360, 360}, {5940, 4080, 360, 360},
    {5580, 5580, 345, 360}, {4530, 6660, 360, 360}, {3030, 7020, 360, 360}, {1440, 6630, 360, 360},
    {420, 5580, 360, 360},  {0, 4110, 360, 360},    {330, 2550, 360, 360},  {1470, 1440, 360, 360},
};

} // namespace

// Creates the scene's elements and stores them in the window's members. The order matters twice:
// some elements need earlier ones, and creation order is the stacking order until the raises at
// the end settle it. The scene widget zone and dossierProg must be ready before the call.
void MémoireRH::construireÉléments()
{
    const QString d = dossierProg;
    using Fam = Famille;
    // A text alone: sized to its text, no background of its own.
    constexpr unsigned texteSeul = autoTaille | transparent;

    Shape1 = placé(new Forme(zone, Forme::Cercle), 2940, 4050, 405, 405);
    Shape1->setFillColor(couleur(0xFFFF80));
    Shape1->setBorderColor(couleur(0xFFFF80));
    // Both ends come from the shared rest position, so the drawn hand cannot drift from the one
    // the rest of the program reckons with.
    const auto auRepos = [this](const AiguilleAuRepos &a, int rgb, int largeur) {
        return ligne(cadran, a.pivot.x, a.pivot.y, a.bout().x, a.bout().y, rgb, largeur);
    };
    cadran = new CadranDessiné(zone);
    // Line2 is the hour hand, Line1 the minute hand, drawn thinner: 10 against 16.
    Line2 = auRepos(reposHeures, 0xC00000, 16);
    Line1 = auRepos(reposMinutes, 0x0000FF, 10);
    LineS = ligne(cadran, 3150, 4290, 3150, 1470, 0xFF00FF, 3);
    gLine1 = ligne(cadran, 3150, 4260, 3150, 1500, 0x00FFFF, 10, Qt::DashDotLine);
    PLine2 = ligne(cadran, 3155, 4260, 3155, 1980, 0xFF0000, 17);
    // These two lines start hidden, while the hands and LineS are on the dial from the start.
    gLine1->hide();
    PLine2->hide();
    // Takes the two hands themselves, so it can only be made after them.
    faceHorloge = placé(new FaceHorloge(zone, Line1, Line2), 470, 1560, 5370, 5370);
    faceHorloge->setAccessibleName("Horloge");
    // The disc was made before the dial, which would otherwise cover it.
    Shape1->raise();

    for (int i = 0; i < 13; ++i) {
        const PlaceLabel &p = placesHeus[i];
        // Entries 1 to 11 read 12 + i, so entry 3 is "15". The text is held in a local because the
        // row only points to it, and it must last until créer returns.
        const QByteArray légende = i == 0 ? "24" : i == 12 ? "0" : QByteArray::number(12 + i);
        // The 0 under the 24 is set in 12 points instead of 16.5 to fit its 165 twips. All start
        // hidden.
        créer({&heus[i], zone, p.l, p.t, p.w, p.h, légende.constData(), Fam::SansSerif, i == 12 ? 12 : 16.5, 0xFF0000,
               aucune, texteSeul | gras | caché});
    }
    for (int i = 0; i < 12; ++i) {
        const PlaceLabel &p = placesMints[i];
        // Entry i stands for 5 × i minutes: entry 9 reads "45".
        const QByteArray légende = QByteArray::number(5 * i);
        créer({&Mints[i], zone, p.l, p.t, p.w, p.h, légende.constData(), Fam::SansSerif, 13.5, 0x0000FF, aucune,
               texteSeul | centré | gras | caché});
    }

    // The file names are joined straight to dossierProg, which must therefore end with a
    // separator.
    quart1 = image(zone, 3180, 2100, 2235, 2235, d + "quart1.svg", false);
    quart2 = image(zone, 1020, 2100, 2175, 2235, d + "quart2.svg", false);
    demie1 = image(zone, 3120, 2130, 2295, 4350, d + "demie1.svg", false);
    flèche = image(zone, 1200, 2100, 2070, 1650, d + "fleche.svg", false);

    // Rows are created in this order, and a later label lies over an earlier one. So frame2, an
    // opaque box, must stay ahead of Label7, Label8 and Label9, or it would cover the digits it
    // frames.
    const DéfÉtiquette étiquettes[] = {
        {&MMS, zone, 3840, 4140, 1200, 255, "Minuit", Fam::SansSerif, 9.75, 0xFFFF00, 0xFF8000, centré | gras},
        {&horlogeTexte, zone, 2430, 5400, 1455, 465, "", Fam::SansSerif, 16.5, 0xFF0000, 0xC0FFFF, bordure | centré},
        // Question display.
        {&hhasard, zone, 2370, 4950, 300, 555, "0", Fam::SansSerif, 24, 0xC000C0, aucune,
         texteSeul | centré | gras | caché},
        {&h, zone, 2850, 4950, 345, 540, "h", Fam::SansSerif, 19.5, 0xC000C0, aucune,
         texteSeul | centré | gras | caché},
        {&minhasard, zone, 3270, 4950, 345, 540, "0", Fam::SansSerif, 19.5, 0xFF00FF, aucune,
         texteSeul | retourLigne | gras | caché},
        {&Htexte, zone, 795, 4800, 2445, 315, "", Fam::Serif, 13.5, 0x0000FF, aucune, texteSeul | àDroite | gras},
        {&Mtexte, zone, 3405, 4800, 1920, 315, "", Fam::Serif, 13.5, 0x0000FF, aucune, texteSeul | gras},
        {&négatExplic, zone, 840, 3780, 1230, 240, "", Fam::SansSerif, 9.75, 0x008000, 0xFFC0FF,
         autoTaille | gras | italique | caché},
        {&Label6, zone, 360, 150, 225, 300, "", Fam::SansSerif, 12, 0xFFFFFF, 0xFF0000,
         autoTaille | gras | italique | caché},
        {&infoT, zone, 4455, 60, 270, 330, "", Fam::SansSerif, 13.5, 0x0000FF, aucune,
         texteSeul | centré | gras | italique},
        // Training display.
        {&frame2, zone, 2400, 5250, 1515, 495, "", Fam::SansSerif, 8.25, aucune, 0xFFFFC0, caché},
        {&Label7, zone, 2730, 5280, 285, 540, "0", Fam::SansSerif, 19.5, 0xFF0000, aucune,
         texteSeul | àDroite | gras | caché},
        {&Label8, zone, 3060, 5280, 285, 540, "h", Fam::SansSerif, 19.5, 0xFF0000, aucune, texteSeul | gras | caché},
        {&Label9, zone, 3360, 5320, 225, 435, "0", Fam::SansSerif, 18, 0xFF0000, aucune, texteSeul | gras | caché},
        {&renvoientrainement, zone, 1380, 4680, 3645, 375, "", Fam::SansSerif, 8.25, aucune, 0xFFFFC0, caché},
        {&Htexte2, zone, 2085, 4720, 1110, 240, "zéro heure", Fam::SansSerif, 9.75, 0xC000C0, aucune,
         texteSeul | àDroite | gras | caché},
        {&Mtexte2, zone, 5040, 4720, 810, 240, "0 minute", Fam::Serif, 9.75, 0xC000C0, aucune,
         texteSeul | gras | caché},
        {&Label14, zone, 5080, 940, 825, 315, "Min", Fam::SansSerif, 9.75, 0xFFFFFF, 0x0000FF,
         centré | gras | italique | caché},
        // Two lines high: its caption wraps after "Heures", as a fixed-size label's text does.
        {&Label15, zone, 5075, 1330, 855, 510, "Heures A-M", Fam::SansSerif, 9.75, 0xFFFFFF, 0xC00000,
         centré | retourLigne | gras | italique | caché},
        // Go button.
        {&départ, zone, 210, 900, 1755, 525, légendeGo, Fam::SansSerif, 19.5, aucune, fondGoRepos,
         centré | gras | caché},
        // Day strip.
        {&matin, zone, 990, 7620, 765, 360, "matin", Fam::SansSerif, 13.5, 0xFFFFFF, aucune, texteSeul | gras},
        {&soir, zone, 7920, 7620, 525, 360, "soir", Fam::SansSerif, 13.5, 0xFFFFFF, aucune, texteSeul | gras},
    };
    for (const DéfÉtiquette &é : étiquettes)
        créer(é);
    // The judges' longer messages would run out of the scene on the right.
    infoT->setLimiteDroite(scèneÀCent.width() * twipsParPixel);
    // What the child clicks can also be reached with Tab and pressed with Space or Enter.
    for (Étiquette *é : {départ, Label14, Label15, frame2, renvoientrainement})
        é->setActivableAuClavier(true);
    // These two boxes have no text of their own, so a screen reader would have nothing to say for
    // them.
    frame2->setAccessibleName("Heure des aiguilles en chiffres");
    renvoientrainement->setAccessibleName("Heure des aiguilles en lettres");

    Command3 = bouton(zone, 2400, 840, 375, 375, "<--", 0xFFFFC0, police(Fam::SansSerif, 9.75, true), false);
    Command2 = bouton(zone, 3600, 840, 375, 375, "-->", 0xFFFFC0, police(Fam::SansSerif, 9.75, true), false);
    // The arrows drawn as captions would be read out as signs; these names replace the ones given
    // by bouton.
    Command3->setAccessibleName("Reculer les aiguilles");
    Command2->setAccessibleName("Avancer les aiguilles");
    Command5 = bouton(zone, 2910, 240, 615, 585, "", 0xFFFFC0, police(Fam::SansSerif, 8.25));
    // The button shows a picture for each of its two states and has no caption, which is why the
    // next line must name it.
    Command5->setImages(d + "hautparleur.svg", d + "hautparleur_appuye.svg");
    Command5->setAccessibleName("Dire l'heure");
    // Lies left of the scene, from -300 to -150, out of sight: it exists to hold the keyboard
    // focus while the hands are set. A hidden widget could not take the focus, so it is moved away
    // instead.
    Text3 = placé(new ZoneTexte(zone), -300, 7830, 150, 285);
    Text3->setBackColor(couleur(0xFF00FF));
    Text3->setForeColor(couleur(0xFF00FF));
    Text3->setMaxLength(2);
    Text3->setText("Te");
    // Disabled at the start; the presses that let the child set the hands, and training, enable it
    // before giving it the focus.
    Text3->setEnabled(false);
    // Tab leaves the arrow-key box for the buttons, instead of being typed into it.
    Text3->setTabChangesFocus(true);
    Text3->setAccessibleName("Flèches du clavier : tourner les aiguilles");
    // Nothing is typed into it: an on-screen keyboard called up for it would cover the clock.
    Text3->setSansSaisie();

    // The outline of the question button: it stands 30 twips out on the left, top and bottom, and
    // ends level with it at 1965 on the right. Both must be moved together.
    Shape2 = placé(new Forme(zone, Forme::Rectangle), 180, 870, 1785, 585, false);
    Shape2->setBorderColor(couleur(0x0000FF));
    Shape2->setBorderWidth(3);

    // Answer column of level 3.
    for (int i = 0; i < 9; ++i) {
        const Rangée &r = rangées[i];
        // Visible from the start, but with nothing to see until a picture is loaded.
        F[i] = image(zone, r.fleur.l, r.fleur.t, r.fleur.w, r.fleur.h, {}, true);
        // The background colour is the answer's state, not just a look: a check is refused while
        // all nine boxes are still caseLibre, and the results take the caseChoisie ones as chosen.
        créer({&réponse[i], zone, r.réponse.l, r.réponse.t, r.réponse.w, 495, "", Fam::SansSerif, 18, aucune, caseLibre,
               centré | gras | caché});
        Image2[i] = image(zone, r.marque.l, r.marque.t, r.marque.w, 615, {}, false);
        // The mark covers the whole height of its box; without this it would catch the clicks
        // meant for the box.
        Image2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Shown when a check is asked for and no box is chosen.
    Frame4 = cadre(zone, 6180, 450, 2985, 765, 0xFF0000);
    créer({&Label13, Frame4, 60, 0, 2865, 375, "Clique sur  une case !", Fam::SansSerif, 13.5, 0xFFFFFF, aucune,
           transparent | centré});
    Command4 = bouton(Frame4, 1290, 420, 585, 285, "OK", 0xFF8080, police(Fam::SansSerif, 8.25));

    // Level 2 frame.
    Frame1 = cadre(zone, 6000, 1680, 3015, 915, 0x00C000);
    // Here Caption is a field of the frame, set directly, not through setCaption as on the labels.
    Frame1->Caption = "Choisis la bonne heure ! ";
    Frame1->setPolice(police(Fam::SansSerif, 12));
    // Two pairs of lists for the same answer: boiteH with boiteM, and Combo1 with Combo2, which
    // start on a word. The pairs overlap in the frame, so both cannot be used at once.
    boiteH = liste(Frame1, 80, 360, 735, 450, 0xFFE0C0, 0xFF0000, 14.25, nombres(23, 1), "0");
    // Minutes go by fives, so the list has 12 entries and its index is not the minute: entry 3 is
    // 15.
    boiteM = liste(Frame1, 1320, 360, 675, 450, 0xC0FFFF, 0x0000FF, 14.25, nombres(55, 5), "0");
    Combo1 = liste(Frame1, 60, 390, 1545, 360, 0xFFE0C0, 0xFF0000, 9.75, nombres(23, 1), "zéro");
    Combo2 = liste(Frame1, 1890, 390, 1815, 360, 0xC0FFFF, 0x0000FF, 9.75, nombres(55, 5), "zéro");
    // Made as soon as the first frame is on the screen, before the child can reach them.
    aprèsPremièreImage(this, [this] {
        for (ListeDéroulante *l : {boiteH, boiteM, Combo1, Combo2})
            l->achever();
    });
    boiteH->setToolTip("Choisis une heure.");
    Combo1->setToolTip("Choisis une heure.");
    boiteH->nommer("Heure");
    Combo1->nommer("Heure");
    boiteM->nommer("Minutes");
    Combo2->nommer("Minutes");
    // Places here are counted from the frame's corner, so these labels follow Frame1 when it is
    // moved or hidden.
    const DéfÉtiquette étiquettesFrame1[] = {
        {&CorrectH, Frame1, 100, 60, 345, 300, "24", Fam::SansSerif, 12, 0xFFFFFF, 0xFF0000, autoTaille | gras},
        {&CorrectM, Frame1, 1380, 60, 345, 300, "55", Fam::SansSerif, 12, 0xFFFFFF, 0xFF0000, autoTaille | gras},
        {&labelH, Frame1, 900, 300, 300, 540, "h", Fam::Arial, 24, 0xFF0000, aucune, texteSeul | gras | italique},
        {&min, Frame1, 2040, 300, 855, 540, "min", Fam::Arial, 24, 0x0000C0, aucune, texteSeul | gras | italique},
        {&infoEx2, Frame1, 240, 0, 2595, 255, "Inscris la bonne heure !", Fam::SansSerif, 12, 0xFFFFFF, aucune,
         transparent | centré},
    };
    for (const DéfÉtiquette &é : étiquettesFrame1)
        créer(é);

    // Score field.
    Picture1 = image(zone, 6270, 810, 2895, 6315, d + "arbre.svg", true);
    // Starts at 1, like the count of answers; fleur[0] is not set here and must not be used.
    for (int i = 1; i <= 24; ++i)
        fleur[i] = image(Picture1, placesFleurs[i].l, placesFleurs[i].t, 525, 495, {}, true);
    // All hidden until score_Click shows them. The captions are only starting texts: réScore is
    // rewritten at each opening.
    const DéfÉtiquette étiquettesScore[] = {
        {&ScoreCaption, Picture1, 90, 5310, 2865, 195, "Ton score est actuellement de :", Fam::SansSerif, 9.75,
         0x0000C0, aucune, transparent | caché},
        {&réScore, Picture1, 700, 5580, 585, 435, "", Fam::SansSerif, 13.5, 0xFFFFFF, aucune, transparent | caché},
        {&Label10, Picture1, 1350, 5550, 345, 525, "/", Fam::SansSerif, 18, 0xFFFFFF, aucune,
         transparent | gras | caché},
        {&Label11, Picture1, 1560, 5580, 345, 525, "20", Fam::SansSerif, 13.5, 0xFFFFFF, aucune,
         transparent | gras | caché},
    };
    for (const DéfÉtiquette &é : étiquettesScore)
        créer(é);
    // A click on the slash shows the two counts, so the keyboard must be able to do the same.
    Label10->setActivableAuClavier(true);
    // Hidden until the score is opened; pressing it runs the same toggle as the menu item, which
    // then closes the score.
    OK = bouton(Picture1, 2190, 5910, 645, 315, "OK", 0x008000, police(Fam::SansSerif, 8.25), false);

    // End-of-set panel.
    Frame3 = cadre(zone, 870, 2610, 4395, 2355, 0xFFE0C0);
    Text1 = texteFin(Frame3, 150, 855, 0xFF0000, "Tu as terminé cet ensemble \r\nd'exercices.\r\n");
    Text2 = texteFin(Frame3, 1260, 645, 0x0000FF, "Veux-tu connaître ton score ?\r\n");
    // The two answers of the panel: oui opens the score, Command1 ends the set without it.
    oui = bouton(Frame3, 1140, 1770, 795, 435, "oui", 0xFF8080, police(Fam::SansSerif, 13.5));
    Command1 = bouton(Frame3, 2460, 1770, 795, 435, "non", 0xFF8080, police(Fam::SansSerif, 13.5));

    // Day strip.
    gus = image(zone, gaucheJournée, 7440, 720, 720, d + "gus.svg", true);
    gusCorrect = image(zone, gaucheJournée, 7470, 720, 720, d + "gusCorrect.svg", false);
    // Starts where finDEnsemble puts it back; each press in between places it by the number of
    // answers judged.
    chenille = image(zone, débutChenille, 6900, 720, 720, d + "chenille.svg", true);
    // The three milestones stand from left to right along the day strip, at 3960, 6420 and 8790,
    // and start hidden. The presses of the later levels hide the ones already passed.
    Image3 = image(zone, 3960, 6720, 585, 660, d + "borne1.svg", false);
    Image4 = image(zone, 6420, 6750, 1020, 645, d + "borne2.svg", false);
    Image5 = image(zone, 8790, 6960, 495, 465, d + "borne3.svg", false);
    // The two words were made before the pictures of the strip and would disappear behind them.
    matin->raise();
    soir->raise();

    // Help viewer, outside the visible area until it is opened.
    RichTextBox1 = new QTextBrowser(zone);
    // A click on a link neither loads a page nor opens another program; QTextBrowser still signals
    // the click, so the window can decide what to do.
    RichTextBox1->setOpenLinks(false);
    RichTextBox1->setOpenExternalLinks(false);
    RichTextBox1->hide();
    placerAide();

    // Pictures of the dial, then the hands and their cap, then the texts, then the boxes and panels.
    for (QWidget *w : std::initializer_list<QWidget *>{quart1, quart2, demie1, flèche, cadran, Shape1})
        w->raise();
    // A copy: raising a widget moves it to the end of the list being walked.
    const QObjectList enfants = zone->children();
    // Walking in creation order keeps the labels' order among themselves: the digits raised after
    // frame2 stay on top of it.
    for (QObject *o : enfants)
        if (auto *é = qobject_cast<QLabel *>(o))
            é->raise();
    // The training's words box lies behind the hands, as its digits box does.
    renvoientrainement->lower();
    // Two-digit hours of the training display would run into the "h" that follows them.
    Label7->setCroîtÀGauche(true);
    // The labels have just been put on top, so the controls and panels go over them again. Each
    // raise covers the one before, which leaves the help viewer above everything; a new panel
    // belongs before it in the list.
    for (QWidget *w : std::initializer_list<QWidget *>{Command2, Command3, Command5, départ, Shape2, Picture1, Frame1,
                                                        Frame3, Frame4, RichTextBox1})
        w->raise();
}

// Turns the viewer's place from twips into pixels. Only the left edge varies: it comes from
// RichTextBox1Left, so this must run again after that value changes for the viewer to move.
void MémoireRH::placerAide()
{
    constexpr double haut = 60, largeur = 9135, hauteur = 7335;
    RichTextBox1->setGeometry(rectPixels(RichTextBox1Left, haut, largeur, hauteur));
}

// Builds the bar and wraps each action in an ÉlémentMenu. The catalogue must be filled first,
// because its sets become the items.
void MémoireRH::construireMenus()
{
    barreMenus = new BarreMenus(this);
    // Opens a submenu and returns it for filling, while the wrapper for its own entry goes into
    // the member passed by reference; with it the whole submenu can be enabled or disabled.
    auto sousMenu = [](QMenu *menu, const QString &légende, ÉlémentMenu *&élément) {
        QMenu *m = menu->addMenu(légende);
        élément = new ÉlémentMenu(m->menuAction());
        return m;
    };
    auto article = [](QMenu *menu, const QString &légende) { return new ÉlémentMenu(menu->addAction(légende)); };
    QMenu *menuChoix = barreMenus->addMenu("Choix de l'exercice");
    choix = new ÉlémentMenu(menuChoix->menuAction());
    const QStringList simples = titresGroupe(GroupeMenu::heuresMinutesSimples),
                      difficiles = titresGroupe(GroupeMenu::heuresMinutesDifficiles);
    // The first title of a group is the outer menu and the last the inner one. Simple and
    // difficult sets share the outer menu, so it is made once, from the simple group's titles.
    QMenu *menuHeures = sousMenu(menuChoix, titresGroupe(GroupeMenu::heuresEntières).front(), heurestotales);
    QMenu *menuHMin = sousMenu(menuChoix, simples.front(), hetmin);
    QMenu *menuSimples = sousMenu(menuHMin, simples.back(), hminsimple);
    QMenu *menuDifficiles = sousMenu(menuHMin, difficiles.back(), hmindifficile);
    // The class's own sets after the program's, in a submenu made for the first of them.
    QMenu *menuClasse = nullptr;
    auto classe = [&] {
        if (!menuClasse) {
            menuClasse = sousMenu(menuChoix, titresGroupe(GroupeMenu::classe).front(), ensemblesClasse);
            // Done here and not in the list at the end, since this submenu may never be made and
            // its member would then have no wrapper to call.
            ensemblesClasse->qaction()->setCheckable(false);
        }
        return menuClasse;
    };
    for (const Ensemble &ensemble : catalogue) {
        // The last branch takes any group not named above it, so a new group would land among the
        // difficult sets until it gets its own line.
        QMenu *groupe = ensemble.groupe == GroupeMenu::heuresEntières         ? menuHeures
                        : ensemble.groupe == GroupeMenu::heuresMinutesSimples ? menuSimples
                        : ensemble.groupe == GroupeMenu::classe               ? classe()
                                                                              : menuDifficiles;
        ÉlémentMenu *élément = article(groupe, ensemble.légende);
        // The review leads the class's sets.
        if (ensemble.clé == cléRévisions && groupe->actions().size() > 1) {
            // The item was just added last. It is taken out and put before the first one left: A,
            // B, review becomes review, A, B. When it is alone in the menu it already leads and
            // nothing moves.
            groupe->removeAction(élément->qaction());
            groupe->insertAction(groupe->actions().front(), élément->qaction());
        }
        // One wrapper for each set in catalogue order, even when the review has moved in the menu:
        // position i here is set i, not the i-th item on the screen.
        élémentsEnsembles.push_back(élément);
    }
    nommerÉlémentsEnsembles();
    optionLettres = article(menuChoix, QStringLiteral("Option"));
    menuChoix->addSeparator();
    quitter = article(menuChoix, QStringLiteral("&Quitter"));
    // An item directly on the bar with no submenu, so a click on it acts at once.
    auto racine = [this](const char *légende) {
        return new ÉlémentMenu(barreMenus->addAction(QString::fromUtf8(légende)));
    };
    UdeH = racine("Entraînement");
    Hactive = racine("Horloge active");
    montrer = racine(légendeMontrerPlus);
    score = racine(légendeScore);
    aide = racine(légendeAide);
    apropos = racine("A propos de");
    // Who is playing, on the bar and out of the scene's way; the child's results are under the name.
    QMenu *résultatsÉlève = barreMenus->addMenu(QString());
    // The menu is made without a title; its action is kept so that the name can be written on the
    // bar later.
    menuRésultats = résultatsÉlève->menuAction();
    choixÉlève = article(résultatsÉlève, "Élève…");
    voirRésultats = article(résultatsÉlève, "Voir les résultats");
    exporterRésultats = article(résultatsÉlève, "Exporter…");
    exercicesClasse = article(résultatsÉlève, "Exercices de la classe…");
    résultatsÉlève->addSeparator();
    effacerRésultats = article(résultatsÉlève, "Effacer les résultats…");
    // Containers are not items that carry a check mark.
    for (ÉlémentMenu *m : {choix, heurestotales, hetmin, hminsimple, hmindifficile, UdeH, Hactive, montrer, score,
                           aide, apropos, optionLettres, quitter, choixÉlève, voirRésultats, exporterRésultats,
                           exercicesClasse, effacerRésultats})
        m->qaction()->setCheckable(false);
}

// Builds the dialog that chooses between digits and words. It is made once and kept; the window is
// its parent and owns it.
void MémoireRH::construirePageoption()
{
    // A dialog of the main window, which task lists leave out.
    Pageoption = new DialogueOption(this, Qt::Dialog | Qt::FramelessWindowHint);
    // While it is open the main window takes no input, so no question can be asked halfway through
    // a change of option.
    Pageoption->setModal(true);
    Pageoption->setWindowTitle("Option"); // for screen readers; it has no title bar
    Pageoption->rééchelonner();
    // Without this the dialog would not be sure to paint the palette's colour set just below.
    Pageoption->setAutoFillBackground(true);
    QPalette p = Pageoption->palette();
    p.setColor(QPalette::Window, couleur(0xFFFFC0));
    // palette() returned a copy, so the new colour counts only once it is handed back.
    Pageoption->setPalette(p);
    CouL = placé(new Cadre(Pageoption), 0, 0, 3825, 1815);
    CouL->setBackColor(couleur(0xFFFFC0));
    CouL->Caption = "Option";
    CouL->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The frame's title, a label laid on its top edge. No member is kept for it: CouL is its
    // parent and deletes it.
    auto *titre = new Étiquette(CouL);
    titre->setPolice(police(Famille::SansSerif, 8.25, true));
    titre->setForeColor(couleur(0x0000C0));
    // Filled with the frame's own colour so that the border line does not run through the letters.
    titre->setBackColor(couleur(0xFFFFC0));
    titre->placer(120, 0, 600, 210);
    titre->setAutoSize(true);
    titre->setCaption(CouL->Caption);
    // Wrapped inside 3645 × 825 twips with no autoTaille, so a longer text would need a larger
    // height here.
    créer({&Label21, CouL, 120, 270, 3645, 825,
           "Par défaut, les données sur les heures et les minutes sont  inscrites en chiffres. Vous avez la "
           "possibilité de les voir apparaître en lettres.",
           Famille::SansSerif, 8.25, 0x8080FF, aucune, transparent | centré | retourLigne | gras});
    Label21->setWordWrap(true);
    Op1 = placé(new BoutonOption(CouL), 540, 1200, 1035, 255);
    Op1->setText("Chiffres");
    Op1->setForeColor(couleur(0x0000FF));
    // Digits are the default. The rest of the window asks only Op2->Value(): false means digits,
    // true means words.
    Op1->setValue(true);
    Op2 = placé(new BoutonOption(CouL), 2310, 1230, 1035, 255);
    Op2->setText("Lettres");
    Op2->setForeColor(couleur(0xC04000));
    for (BoutonOption *o : {Op1, Op2})
        o->setPolice(police(Famille::SansSerif, 8.25, true));
    Command8 = bouton(CouL, 1590, 1470, 645, 255, "OK", 0xFFC080, police(Famille::SansSerif, 8.25, true));
    // A dialog is a window of its own: it does not inherit the program's pointer.
    for (QWidget *w : std::initializer_list<QWidget *>{Op1, Op2, Command8})
        w->setCursor(cursor());
}
