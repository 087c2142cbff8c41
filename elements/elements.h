// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The element layer: Qt widgets that behave like the window's elements.
// Places are twips held as real numbers (a Left of 512.5 reads back 512.5) and drawn at 15 twips a pixel
// times the scene's scale; fonts and pens are given as at 100 % and drawn at that scale too.

#include "core/nombres.h"
#include "elements/rendusvg.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QSvgRenderer;

constexpr double twipsParPixel = 15.0;

// The scale of the whole scene, 1 at 100 %. Only the window changes it, then re-applies its elements.
double échelleScène();
void setÉchelleScène(double échelle);
// Pixels at the scene's scale.
int pixelsScène(double twips);
QRect rectPixels(double l, double t, double w, double h);
QFont policeÀÉchelle(QFont f);

using Gestionnaire = std::function<void()>;

// Place in twips and font as at 100 %; the widget's pixel geometry and font follow every change.
class Place {
public:
    double Left() const { return gauche; }
    double Top() const { return haut; }
    double Width() const { return largeur; }
    double Height() const { return hauteur; }
    void setLeft(double v) { gauche = v; appliquerPlace(); }
    void setTop(double v) { haut = v; appliquerPlace(); }
    void setWidth(double v) { largeur = v; appliquerPlace(); }
    void setHeight(double v) { hauteur = v; appliquerPlace(); }
    void placer(double l, double t, double w, double h);
    void setPolice(const QFont &f);
    void setFontSize(double points);
    double FontSize() const { return nominale.pointSizeF(); }
    // Draws the element again at the scene's current scale.
    virtual void rééchelonner();

protected:
    explicit Place(QWidget *lui) : widget(lui) {}
    virtual ~Place() = default;
    virtual void appliquerPlace();
    virtual void policeChangée() {}
    QWidget *widget;
    QFont nominale;
    bool policePropre = false; // otherwise the font is the parent's
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

// The mark of what has the keys: a line 2 pixels wide at 100 %, black on a light ground and white on a dark
// one, so that a child sees it on every colour of the window.
double épaisseurMarqueClavier();
QColor couleurMarqueClavier(QColor fond);
// Drawn in that colour just inside the widget's edge.
void peindreMarqueClavier(QWidget *w, QColor couleur);

// Mouse events of an element, as handlers.
struct Souris {
    Gestionnaire Click, MouseDown, MouseUp, MouseMove;
};

// A hidden state cell: a caption text with its change handler, run inside the write.
class Cellule {
public:
    explicit Cellule(QString texteInitial = {}) : texte(std::move(texteInitial)) {}
    const QString &Caption() const { return texte; }
    void setCaption(const QString &nouveau);
    void setCaption(double nombre);
    double valeur() const;
    QColor BackColor;
    Gestionnaire Change;

private:
    QString texte;
};

class Étiquette : public QLabel, public Place {
public:
    explicit Étiquette(QWidget *parent);
    const QString &Caption() const { return légende; }
    void setCaption(const QString &texte);
    void setCaption(double nombre) { setCaption(texteNombre(nombre)); }
    double valeur() const { return valeurTexte(légende); }

    void setBackColor(QColor c);
    void setForeColor(QColor c);
    QColor BackColor() const { return fond; }
    QColor ForeColor() const { return encre; }
    void setTransparent(bool oui);
    void setBorderStyle(int style);
    int BorderStyle() const { return bordure; }
    void setAutoSize(bool oui);
    void setWordWrap(bool oui);
    void setAlignement(Qt::Alignment a);
    // An autosize label normally keeps its Left; this one keeps its right edge instead.
    void setCroîtÀGauche(bool oui) { croîtÀGauche = oui; }
    // An autosize label whose text would run past that right edge is moved left until it fits, as far as the
    // left edge; a text that fits keeps the Left the label has when this is set.
    void setLimiteDroite(double twips);
    // The width its text needs on one line per line break, border included, in twips.
    double largeurTexte() const;
    // An autosize label's size follows its text, also while it is hidden.
    double Left() const { résoudreTaille(); return gauche; }
    double Width() const { résoudreTaille(); return largeur; }
    double Height() const { résoudreTaille(); return hauteur; }
    void setVisible(bool visible) override;
    // A label used as a button: Tab reaches it (a click does not take the focus, so the mouse works as
    // before), Space and Enter run its click, screen readers present it as a button.
    void setActivableAuClavier(bool oui) { setFocusPolicy(oui ? Qt::TabFocus : Qt::NoFocus); }
    bool activableAuClavier() const { return (focusPolicy() & Qt::TabFocus) && souris.Click; }

    Souris souris;
    // For a label chosen and cleared by its click: whether it is chosen now. Screen readers present it as a box
    // to tick.
    std::function<bool()> Cochée;

protected:
    void appliquerPlace() override;
    void policeChangée() override { ajusterTaille(); }
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    // An activable label answers Space and Enter as a click, and shows a dotted focus frame.
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void ajusterTaille();
    QFont policeÀCent() const;
    void mesurer();
    void résoudreTaille() const;
    bool tailleÀRevoir = false, croîtÀGauche = false;
    double limiteDroite = 0, gaucheDessinée = 0; // no limit when 0
    void appliquerCouleurs();
    QString légende;
    QColor fond = Qt::white, encre = Qt::black;
    bool transparent = false, autoTaille = false, appuyé = false;
    int bordure = 0;
};

class CadranDessiné;

// A straight line between two points in twips: one of the hands of a dial, which paints them all at once.
// It lives as long as its dial.
class Ligne : public QObject {
public:
    double X1() const { return x1; }
    double Y1() const { return y1; }
    double X2() const { return x2; }
    double Y2() const { return y2; }
    // An unchanged end point moves nothing and repaints nothing: the live clock rewrites them every second.
    void setX1(double v) { setExtrémités(v, y1, x2, y2); }
    void setY1(double v) { setExtrémités(x1, v, x2, y2); }
    void setX2(double v) { setExtrémités(x1, y1, v, y2); }
    void setY2(double v) { setExtrémités(x1, y1, x2, v); }
    void setExtrémités(double ax1, double ay1, double ax2, double ay2);
    void setBorderColor(QColor c);
    void setBorderWidth(int pixels);
    void setBorderStyle(Qt::PenStyle style);
    bool isHidden() const { return caché; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Held by the child: drawn over the other lines and outlined, so that the child sees what he holds.
    void setSaisie(bool oui);
    bool saisie() const { return tenue; }
    // The pixels of its dial it covers at the scene's scale, the pen's width included.
    QRect régionPixels() const;

private:
    friend class CadranDessiné;
    explicit Ligne(CadranDessiné *dial);
    // Repaints the region the line covered before the change and the one it covers after, nothing else.
    template <class Changement> void changer(Changement changement);
    void peindre(QPainter &p) const;
    CadranDessiné *cadran;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor couleur = Qt::black;
    int épaisseur = 1;
    Qt::PenStyle trait = Qt::SolidLine;
    bool caché = false, tenue = false;
};

// The hands of the dial, painted in one pass under one transform of the scene's scale, in the order they
// were added, a held one last. It lets the pointer through; its owner makes it cover the scene.
class CadranDessiné : public QWidget {
public:
    explicit CadranDessiné(QWidget *parent);
    Ligne *ajouterLigne();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::vector<const Ligne *> lignes;
};

// A filled or outlined shape: circle or rectangle.
class Forme : public QWidget, public Place {
public:
    enum Genre { Cercle, Rectangle };
    Forme(QWidget *parent, Genre genre);
    void setFillColor(QColor c) { remplissage = c; update(); }
    void setBorderColor(QColor c) { couleur = c; update(); }
    void setBorderWidth(int pixels) { épaisseur = pixels; update(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Genre genre;
    QColor remplissage, couleur = Qt::black;
    int épaisseur = 1;
};

// A picture stretched to its element; SVG is rendered at the screen's resolution.
class Image : public QWidget, public Place {
public:
    explicit Image(QWidget *parent);
    // Empty name clears. Otherwise the named file, or the file of the same stem ending in ".svg";
    // when neither can be read the picture stays as it was.
    void LoadPicture(const QString &chemin);
    bool estVide() const { return !svg && tramé.isNull(); }
    const QString &fichier() const { return nomFichier; }

protected:
    void paintEvent(QPaintEvent *) override;
    void appliquerPlace() override;

private:
    QString cléRendu() const;
    // A picture the window shows is rendered ahead as soon as its file and size are known.
    void préparer();
    std::shared_ptr<QSvgRenderer> svg;
    QString cheminSvg;
    QImage tramé;
    QString nomFichier;
    QPixmap rendu; // the picture at the element's size, so that repaints do not render it again
    RenduAvancé avancé;
};

// Starts reading the folder's SVG pictures on the thread pool; the elements that load them take them from there.
void lireSvgDAvance(const QString &dossier);

// Renders a picture file (or its ".svg" twin) to an image of the given pixel size; null when unreadable.
QImage rendreImage(const QString &chemin, QSize taille, qreal échelle = 1.0);

class Bouton : public QPushButton, public Place {
public:
    explicit Bouton(QWidget *parent);
    QString Caption() const { return text(); }
    void setCaption(const QString &texte) { setText(texte); }
    void setBackColor(QColor c);
    // The loudspeaker kind of button: one picture at rest, another while pressed.
    void setImages(const QString &auRepos, const QString &appuyé);
    // The window's default button: the Enter key presses it, wherever the focus is in its window.
    void setParDéfaut(bool oui);
    Gestionnaire Click, MouseDown, MouseUp;

protected:
    bool eventFilter(QObject *cible, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // Space, Return and Enter press it as the mouse does: down while the key is, a click when it comes up.
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void appliquerImage();
    void relâcherTouche(bool clic);
    QString imageRepos, imageAppui;
    bool parDéfaut = false;
    int toucheTenue = 0; // the key that holds it down, watched wherever the focus goes meanwhile
};

// A drop-down list with an edit field. Its line edit, completer and items are made when it is first shown, used, or sent the child's
// input, or when achever() is called: a list in a hidden frame costs the window's first frame nothing.
class ListeDéroulante : public QComboBox, public Place {
public:
    explicit ListeDéroulante(QWidget *parent);
    // The items and the text the list starts with, before it is made.
    void garnir(const QStringList &éléments, const QString &texte);
    void achever();

    QString Text() const { return achevée().currentText(); }
    // Writing the text runs Change, as typing does.
    void setText(const QString &texte);
    int ListIndex() const { return achevée().currentIndex(); }
    // Choosing an item runs Click, as picking it in the list does.
    void setListIndex(int index);
    int ListCount() const { return achevée().count(); }
    QString List(int index) const { return achevée().itemText(index); }
    void setBackColor(QColor c);
    void setForeColor(QColor c);
    // The list's name for screen readers. Linux's bridge reads a list's value as its name, so the name also
    // comes from a label of the list's own, never shown, which names it as a label beside it would.
    void nommer(const QString &nom);
    Gestionnaire Change, Click, GotFocus;
    std::function<void(int touche)> KeyUp;

    // Qt's own, on the list as made.
    QLineEdit *lineEdit() const { return achevée().QComboBox::lineEdit(); }
    int findText(const QString &texte) const { return achevée().QComboBox::findText(texte); }
    void clear();
    void addItem(const QString &texte);

protected:
    bool event(QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    const QComboBox &achevée() const;

    bool faite = false;
    QStringList élémentsDeDépart;
    QString texteDeDépart;
};

class ZoneTexte : public QTextEdit, public Place {
public:
    explicit ZoneTexte(QWidget *parent);
    QString Text() const { return toPlainText(); }
    void setText(const QString &texte);
    void setMaxLength(int n) { longueurMax = n; }
    void setBackColor(QColor c);
    void setForeColor(QColor c);
    void setCentré(bool oui) { centré = oui; }
    // A box that takes keys but no text asks for no input method, so that no on-screen keyboard opens for it.
    void setSansSaisie() { setAttribute(Qt::WA_InputMethodEnabled, false); }
    std::function<void(int touche)> KeyDown;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery requête) const override;

private:
    int longueurMax = 0;
    bool centré = false;
};

class Cadre : public QFrame, public Place {
public:
    explicit Cadre(QWidget *parent);
    void setBackColor(QColor c);
    QString Caption;

};

class BoutonOption : public QRadioButton, public Place {
public:
    explicit BoutonOption(QWidget *parent);
    bool Value() const { return isChecked(); }
    void setValue(bool oui);
    void setForeColor(QColor c);
    Gestionnaire Click;

};

// A menu item whose check mark only code sets; it lives as long as its action.
class ÉlémentMenu : public QObject {
public:
    explicit ÉlémentMenu(QAction *action);
    QString Caption() const { return action->text(); }
    void setCaption(const QString &texte) { action->setText(texte); }
    bool Checked() const { return coché; }
    void setChecked(bool oui);
    bool Enabled() const { return action->isEnabled(); }
    void setEnabled(bool oui) { action->setEnabled(oui); }
    QAction *qaction() const { return action; }
    Gestionnaire Click;

private:
    QAction *action;
    bool coché = false;
};

// A timer on its beat: each tick has a nominal time, one interval after the one before, whether it ran
// late, was skipped or ran at all; every tick is armed against it, so lateness never adds up.
class Minuterie {
public:
    Minuterie(QObject *propriétaire, int intervalleMs, bool enMarche);
    bool Enabled() const { return actif; }
    void setEnabled(bool oui);
    Gestionnaire Timer;
    // While a tick would do nothing the timer may sleep; it stays enabled. It wakes by réveiller(), or by
    // itself for the tick `prochainTick` intervals after the last one when that is given. Either way the
    // ticks stay on their old beat, and Réveil is told how many were skipped before the tick that runs.
    // Woken after a tick fell due, it runs that tick at once: the step it was due to make is not lost.
    void dormir(int prochainTick = 0);
    void réveiller();
    // Awake, its beat started again from now: the next tick a whole interval away, for what is timed from
    // this moment (a press that must be held until a tick to count). Ticks that fell due while it slept are
    // told as skipped, but the one it was to wake for by itself, overdue, runs at once, before the new beat.
    void repartir();
    std::function<void(int sautés)> Réveil;
    // Asleep, it also wakes for any event of the application but its own ticks: whatever could give it
    // something to do again (a click, a key, another timer, a sound ending) arrives as one.
    void réveillerÀChaqueÉvénement();

private:
    void échéance();
    void armer(qint64 maintenant);
    void sauter(int sautés);
    QTimer timer;
    QElapsedTimer horloge;
    qint64 intervalle;        // nanoseconds
    qint64 prochain = 0;      // nominal time of the next tick, run or skipped, on `horloge`
    qint64 réveilPrévu = 0;   // asleep: nominal time of the tick it wakes for by itself; 0 for none
    bool actif = false;
    bool endormi = false;
    std::unique_ptr<QObject> guetteur;
};

// The program's fonts: the nearest free fonts for the window's original families.
enum class Famille { SansSerif, Serif, Arial };
QFont police(Famille famille, double points, bool gras = false, bool italique = false);
