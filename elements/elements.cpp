// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/elements.h"

#include "core/journal.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Implements the scene's widgets, whose places are kept in twips and turned into pixels at one
// scale shared by the whole program. Setters store nominal values from which geometry and fonts
// are derived, so a widget follows a new scale once its rééchelonner() has run. Input leaves
// through callbacks such as Click or Change, tested before use as they may be empty. Pictures pass
// through shared SVG renderers, renderings begun ahead and a pixmap cache. Minuterie, apart from
// the widgets, runs ticks on a nominal timetable.
double échelleCourante = 1.0;

// The colour is set for all the palette's groups, so a disabled widget keeps it too.
void colorer(QWidget *w, QPalette::ColorRole rôle, QColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::All, rôle, c);
    w->setPalette(p);
}

// Pictures are shared and kept for the run: the 24 flowers and the answer marks load the same few files
// again and again, and the flowers are all cleared and opened anew at every hour of the hands.
QHash<QString, std::shared_ptr<QSvgRenderer>> svgLus;
// Files read ahead on the thread pool, until the window first asks for them.
QHash<QString, std::shared_ptr<Devancé<std::shared_ptr<QSvgRenderer>>>> svgEnLecture;

// Looks among the renderers already kept, then among the readings begun ahead, then on the disk. A
// failure gives null and is not remembered, so a later call tries the file again.
std::shared_ptr<QSvgRenderer> svgPartagé(const QString &chemin)
{
    if (auto existant = svgLus.value(chemin))
        return existant;
    std::shared_ptr<QSvgRenderer> rendu;
    // The entry is taken out of the table, so a reading is used once; résultat() waits for a
    // thread that has begun it, or does the reading here.
    if (const auto lu = svgEnLecture.take(chemin))
        rendu = lu->résultat();
    if (!rendu) {
        // A missing file is not logged here: the callers decide whether it matters.
        if (!QFileInfo(chemin).isFile())
            return nullptr;
        rendu = std::make_shared<QSvgRenderer>(chemin);
    }
    if (!rendu->isValid()) {
        qCWarning(journalDonnées) << "picture unreadable, nothing drawn in its place:" << chemin;
        return nullptr;
    }
    svgLus.insert(chemin, rendu);
    return rendu;
}

QString jumeauSvg(const QString &chemin)
{
    const QFileInfo info(chemin);
    // Only the last suffix is replaced: images/a.b.bmp gives images/a.b.svg.
    return info.path() + '/' + info.completeBaseName() + ".svg";
}

QString texteAffiché(QString texte)
{
    // Pairs go before the lone carriage return, or one line end would become two. Two Windows line
    // ends in a row still give two breaks: the first replacement leaves "\r\n\n", the second
    // "\n\n".
    texte.replace("\n\r", "\n");
    texte.replace("\r\n", "\n");
    texte.replace('\r', '\n');
    return texte;
}

} // namespace

void lireSvgDAvance(const QString &dossier)
{
    // Only plain files: a thread waiting on a pipe would make the window wait with it.
    for (const QFileInfo &fichier : QDir(dossier, QStringLiteral("*.svg"), QDir::NoSort, QDir::Files).entryInfoList()) {
        const QString chemin = fichier.filePath();
        if (!fichier.isFile() || svgLus.contains(chemin) || svgEnLecture.contains(chemin))
            continue;
        // The calling thread is noted at launch. A QObject can be moved only from the thread it
        // lives in, so the worker itself hands the renderer over before returning it.
        svgEnLecture.insert(chemin, Devancé<std::shared_ptr<QSvgRenderer>>::lancer([chemin, fenêtres = QThread::currentThread()] {
            auto rendu = std::make_shared<QSvgRenderer>(chemin);
            rendu->moveToThread(fenêtres);
            return rendu;
        }));
    }
}

double échelleScène() { return échelleCourante; }

// Stores the number and nothing more: what is on the screen stays as it is until the elements are
// rescaled.
void setÉchelleScène(double nouvelle) { échelleCourante = nouvelle; }

int pixelsScène(double twips) { return int(std::lround(twips * échelleCourante / twipsParPixel)); }

QRect rectPixels(double l, double t, double w, double h)
{
    // Edges are rounded, not sizes, so neighbours that meet in twips meet in pixels. At 100 %, two
    // places 22 twips wide, at 0 and 22, take pixels 0 to 1 and 1 to 3; rounding the widths would
    // give 1 and 1 and lose a pixel.
    const int x = pixelsScène(l), y = pixelsScène(t);
    return QRect(x, y, pixelsScène(l + w) - x, pixelsScène(t + h) - y);
}

// Expects a nominal font: one already scaled would be scaled twice.
QFont policeÀÉchelle(QFont f)
{
    if (échelleCourante != 1.0)
        f.setPointSizeF(f.pointSizeF() * échelleCourante);
    return f;
}

void Place::placer(double l, double t, double w, double h)
{
    gauche = l;
    haut = t;
    largeur = w;
    hauteur = h;
    appliquerPlace();
}

void Place::appliquerPlace() { widget->setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

void Place::setPolice(const QFont &f)
{
    // The font is kept unscaled, so a change of scale starts from it again and rounding does not
    // pile up.
    nominale = f;
    policePropre = true;
    widget->setFont(policeÀÉchelle(f));
    policeChangée();
}

void Place::setFontSize(double points)
{
    // Without a font of its own, the element starts from the one the widget has now, which then
    // becomes its own.
    QFont f = policePropre ? nominale : widget->font();
    f.setPointSizeF(points);
    setPolice(f);
}

void Place::rééchelonner()
{
    // An element without a font of its own is left to the one it inherits.
    if (policePropre)
        widget->setFont(policeÀÉchelle(nominale));
    appliquerPlace();
}

void Cellule::setCaption(const QString &nouveau)
{
    if (nouveau == texte)
        return;
    // Stored before Change runs, so that the callback reads the new text. As an equal text returns
    // above, cells that set one another stop once their values settle.
    texte = nouveau;
    if (Change)
        Change();
}

void Cellule::setCaption(double nombre) { setCaption(texteNombre(nombre)); }

double Cellule::valeur() const { return valeurTexte(texte); }

// --- Marque du clavier

double épaisseurMarqueClavier() { return std::max(2.0, std::round(2 * échelleCourante)); }

QColor couleurMarqueClavier(QColor fond) { return fond.lightness() >= 128 ? Qt::black : Qt::white; }

void peindreMarqueClavier(QWidget *w, QColor couleur)
{
    QPainter p(w);
    const double trait = épaisseurMarqueClavier(), retrait = trait / 2 + 1;
    p.setPen(QPen(couleur, trait, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(w->rect()).adjusted(retrait, retrait, -retrait, -retrait));
}

// --- Étiquette

Étiquette::Étiquette(QWidget *parent) : QLabel(parent), Place(this)
{
    // A caption such as "<b>" is shown as written, not read as markup.
    setTextFormat(Qt::PlainText);
    setIndent(0);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_Hover, false);
    appliquerCouleurs();
}

void Étiquette::setCaption(const QString &texte)
{
    if (texte == légende)
        return;
    // The caption is kept as it was given, for the comparison above; the label and its accessible
    // name get the version with plain line breaks.
    légende = texte;
    setText(texteAffiché(texte));
    setAccessibleName(text());
    ajusterTaille();
}

// The blinking hints set the same colours again and again: only a change repaints.
void Étiquette::setBackColor(QColor c)
{
    if (c != fond) {
        fond = c;
        appliquerCouleurs();
    }
}

void Étiquette::setForeColor(QColor c)
{
    if (c != encre) {
        encre = c;
        appliquerCouleurs();
    }
}

void Étiquette::setTransparent(bool oui) { transparent = oui; appliquerCouleurs(); }

void Étiquette::appliquerCouleurs()
{
    setAutoFillBackground(!transparent);
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Window, fond);
    p.setColor(QPalette::All, QPalette::WindowText, encre);
    setPalette(p);
}

void Étiquette::setBorderStyle(int style)
{
    bordure = style;
    setFrameStyle(style ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    ajusterTaille();
}

void Étiquette::setAutoSize(bool oui)
{
    autoTaille = oui;
    // A measure put off earlier is dropped; ajusterTaille() puts it off again if the label still
    // sizes itself and is not visible.
    tailleÀRevoir = false;
    ajusterTaille();
}

void Étiquette::setLimiteDroite(double twips)
{
    limiteDroite = twips;
    gaucheDessinée = gauche;
    ajusterTaille();
}

void Étiquette::setWordWrap(bool oui) { QLabel::setWordWrap(oui); ajusterTaille(); }

void Étiquette::setAlignement(Qt::Alignment a) { setAlignment(a | Qt::AlignTop); }

void Étiquette::ajusterTaille()
{
    if (!autoTaille)
        return;
    // A label not on the screen (hidden, in a hidden frame, or in a window not shown yet) is measured when it is
    // shown or its size is read: fonts load only when needed.
    if (!isVisible()) {
        tailleÀRevoir = true;
        return;
    }
    mesurer();
}

void Étiquette::résoudreTaille() const
{
    // The method is const so that reading a size can settle it, hence the cast. mesurer() clears
    // the flag first, so it is not measured again on the way.
    if (tailleÀRevoir)
        const_cast<Étiquette *>(this)->mesurer();
}

void Étiquette::setVisible(bool visible)
{
    // Settled before the label appears, so it is not first drawn at its old size.
    if (visible)
        résoudreTaille();
    QLabel::setVisible(visible);
}

// Shown with its frame.
void Étiquette::showEvent(QShowEvent *e)
{
    résoudreTaille();
    QLabel::showEvent(e);
}

// Measured at 100 %: the twips of a label do not depend on the scale it is drawn at.
QFont Étiquette::policeÀCent() const
{
    if (policePropre)
        return nominale;
    QFont f = font();
    // An inherited font already has the scene's scale: at 1.5, 18 points come back to 12.
    f.setPointSizeF(f.pointSizeF() / échelleCourante);
    return f;
}

void Étiquette::mesurer()
{
    tailleÀRevoir = false;
    const QFontMetricsF m(policeÀCent());
    const QStringList lignes = text().split('\n');
    const double bord = bordure ? 2 : 0;
    if (wordWrap()) {
        const QRectF r = m.boundingRect(QRectF(0, 0, std::max(1.0, largeur / twipsParPixel - bord), 1e6),
                                        Qt::TextWordWrap, text());
        hauteur = (std::ceil(r.height()) + bord) * twipsParPixel;
    } else {
        const double nouvelle = largeurTexte();
        if (croîtÀGauche)
            gauche += largeur - nouvelle;
        if (limiteDroite > 0)
            gauche = std::max(0.0, std::min(gaucheDessinée, limiteDroite - nouvelle));
        largeur = nouvelle;
        hauteur = (std::ceil(m.height() * lignes.size()) + bord) * twipsParPixel;
    }
    appliquerPlace();
}

double Étiquette::largeurTexte() const
{
    const QFontMetricsF m(policeÀCent());
    double large = 0;
    for (const QString &l : text().split('\n'))
        large = std::max(large, m.horizontalAdvance(l));
    return (std::ceil(large) + (bordure ? 2 : 0)) * twipsParPixel;
}

void Étiquette::appliquerPlace()
{
    // The frame line grows with the scale in whole pixels and is at least one: 1.4 gives 1, 1.5
    // gives 2.
    const int trait = std::max(1, int(std::lround(échelleCourante)));
    if (lineWidth() != trait)
        setLineWidth(trait);
    Place::appliquerPlace();
}

void Étiquette::mousePressEvent(QMouseEvent *e)
{
    appuyé = true;
    if (souris.MouseDown)
        souris.MouseDown();
    e->accept();
}

void Étiquette::mouseReleaseEvent(QMouseEvent *e)
{
    if (souris.MouseUp)
        souris.MouseUp();
    // A click needs the press on this label and the release within it; a finger that slides off
    // before letting go cancels it. MouseUp has run by then in both cases.
    const bool clic = appuyé && rect().contains(e->position().toPoint());
    appuyé = false;
    if (clic && souris.Click)
        souris.Click();
    e->accept();
}

void Étiquette::mouseMoveEvent(QMouseEvent *e)
{
    if (souris.MouseMove)
        souris.MouseMove();
    e->accept();
}

void Étiquette::keyPressEvent(QKeyEvent *e)
{
    const bool activer = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (activer && activableAuClavier()) {
        // A key held down activates once; its repeats are accepted all the same, so they do not go
        // on to the parent.
        if (!e->isAutoRepeat())
            souris.Click();
        e->accept();
        return;
    }
    QLabel::keyPressEvent(e);
}

void Étiquette::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    // A label without a ground of its own lies on a scene its ink was chosen to be read on.
    if (hasFocus())
        peindreMarqueClavier(this, transparent ? encre : couleurMarqueClavier(fond));
}

// --- Ligne

Ligne::Ligne(CadranDessiné *dial) : QObject(dial), cadran(dial) {}

// Reads the line's region before and after the change and repaints both, so the old stroke is
// erased and the new one drawn. A setter that moved a field outside this call would leave traces
// on the scene.
template <class Changement> void Ligne::changer(Changement changement)
{
    const QRect avant = caché ? QRect() : régionPixels();
    changement();
    cadran->update(QRegion(avant).united(caché ? QRect() : régionPixels()));
}

void Ligne::setExtrémités(double ax1, double ay1, double ax2, double ay2)
{
    if (ax1 == x1 && ay1 == y1 && ax2 == x2 && ay2 == y2)
        return;
    changer([&] {
        x1 = ax1;
        y1 = ay1;
        x2 = ax2;
        y2 = ay2;
    });
}

void Ligne::setBorderColor(QColor c)
{
    if (c != couleur)
        changer([&] { couleur = c; });
}

void Ligne::setBorderWidth(int pixels)
{
    if (pixels != épaisseur)
        changer([&] { épaisseur = pixels; });
}

void Ligne::setBorderStyle(Qt::PenStyle style)
{
    if (style != trait)
        changer([&] { trait = style; });
}

void Ligne::setVisible(bool visible)
{
    if (visible == !caché)
        return;
    // Shown, the region after the change is painted; hidden, the one before.
    if (visible) {
        caché = false;
        cadran->update(régionPixels());
    } else {
        cadran->update(régionPixels());
        caché = true;
    }
}

namespace {

// The outline of a held line, on each side, in pixels at 100 %: dark on the light dial.
constexpr int contourSaisie = 3;
const QColor couleurContourSaisie(0x10, 0x10, 0x10);

} // namespace

void Ligne::setSaisie(bool oui)
{
    if (oui != tenue)
        changer([&] { tenue = oui; });
}

QRect Ligne::régionPixels() const
{
    const int largeur = épaisseur + (tenue ? 2 * contourSaisie : 0);
    const double échelle = échelleCourante / twipsParPixel, marge = largeur * échelleCourante / 2.0 + 2;
    const QRectF r = QRectF(QPointF(x1, y1) * échelle, QPointF(x2, y2) * échelle).normalized();
    return r.adjusted(-marge, -marge, marge, marge).toAlignedRect();
}

// In twips: the painter's transform takes them to the scene's scale, pens included.
void Ligne::peindre(QPainter &p) const
{
    if (tenue) {
        p.setPen(QPen(couleurContourSaisie, (épaisseur + 2 * contourSaisie) * twipsParPixel, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    p.setPen(QPen(couleur, épaisseur * twipsParPixel, trait, trait == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// --- CadranDessiné

CadranDessiné::CadranDessiné(QWidget *parent) : QWidget(parent)
{
    // The dial lies over the scene, so presses must go through it to the widgets below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

Ligne *CadranDessiné::ajouterLigne()
{
    // The dial owns the line as its QObject parent; the list holds plain pointers, in drawing
    // order.
    auto *ligne = new Ligne(this);
    lignes.push_back(ligne);
    return ligne;
}

void CadranDessiné::paintEvent(QPaintEvent *e)
{
    const auto àPeindre = [e](const Ligne *ligne) {
        return !ligne->caché && e->region().intersects(ligne->régionPixels());
    };
    // It covers the scene: most repaints under it (the caterpillar's steps) cross no hand and need no painter.
    if (std::none_of(lignes.begin(), lignes.end(), àPeindre))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(échelleCourante / twipsParPixel, échelleCourante / twipsParPixel);
    for (bool tenues : {false, true})
        for (const Ligne *ligne : lignes)
            if (ligne->tenue == tenues && àPeindre(ligne))
                ligne->peindre(p);
}

// --- Forme

Forme::Forme(QWidget *parent, Genre g) : QWidget(parent), Place(this), genre(g)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}


void Forme::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double trait = épaisseur * échelleCourante, m = trait / 2.0;
    // Drawn in by half the pen, so the outline falls inside the widget instead of being cut at its
    // edge.
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    p.setPen(QPen(couleur, trait));
    // An invalid colour means no filling.
    p.setBrush(remplissage.isValid() ? QBrush(remplissage) : Qt::NoBrush);
    if (genre == Cercle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

// --- Image

Image::Image(QWidget *parent) : QWidget(parent), Place(this) {}


// The new picture is read into local variables and takes the old one's place only once something
// could be loaded. A path that does not end in .svg is tried as it is first, then as the .svg of
// the same name beside it.
void Image::LoadPicture(const QString &chemin)
{
    // The same path again is not read anew, even if the file has changed since.
    if (chemin == nomFichier)
        return;
    if (chemin.isEmpty()) {
        svg.reset();
        cheminSvg.clear();
        tramé = QImage();
        nomFichier.clear();
        rendu = QPixmap();
        update();
        return;
    }
    std::shared_ptr<QSvgRenderer> nouveauSvg;
    QString nouveauCheminSvg;
    QImage nouveauTramé;
    if (chemin.endsWith(".svg", Qt::CaseInsensitive))
        nouveauSvg = svgPartagé(nouveauCheminSvg = chemin);
    else if (QFileInfo(chemin).isFile()) // a named pipe or a device would make the window wait
        nouveauTramé.load(chemin);
    if (!nouveauSvg && nouveauTramé.isNull() && !chemin.endsWith(".svg", Qt::CaseInsensitive))
        nouveauSvg = svgPartagé(nouveauCheminSvg = jumeauSvg(chemin));
    if (!nouveauSvg && nouveauTramé.isNull()) {
        qCWarning(journalDonnées) << "picture missing or unreadable, the previous one stays:" << chemin;
        return;
    }
    svg = std::move(nouveauSvg);
    cheminSvg = svg ? nouveauCheminSvg : QString();
    tramé = std::move(nouveauTramé);
    // The path asked for is kept, not that of the .svg found in its place, so the comparison at
    // the top recognises the next request for it.
    nomFichier = chemin;
    // Emptied before préparer(), which compares sizes alone and would take the old picture's
    // rendering for the new one's.
    rendu = QPixmap();
    préparer();
    update();
}

QString Image::cléRendu() const
{
    // The size is in logical pixels, so the ratio is part of the key: the same picture on a denser
    // screen needs its own rendering.
    return QStringLiteral("%1|%2x%3|%4").arg(nomFichier).arg(width()).arg(height()).arg(devicePixelRatioF());
}

void Image::appliquerPlace()
{
    // A move alone (the caterpillar's steps, Gus) needs no rendering: only a new size does.
    const QSize avant = size();
    Place::appliquerPlace();
    if (size() != avant)
        préparer();
}

void Image::préparer()
{
    const qreal échelle = devicePixelRatioF();
    // Nothing is begun ahead for a bitmap, an empty size, a rendering already at the right size or
    // a picture that is hidden.
    if (!svg || size().isEmpty() || rendu.size() == size() * échelle || !isVisibleTo(window()))
        return;
    if (QPixmap déjà; QPixmapCache::find(cléRendu(), &déjà))
        return;
    // The same file, size and ratio as paintEvent() asks for, where the result is collected.
    avancé.lancer(cheminSvg, size(), échelle);
}

void Image::paintEvent(QPaintEvent *)
{
    if (estVide() || size().isEmpty())
        return;
    const qreal échelle = devicePixelRatioF();
    // Pictures of one file at one size are rendered once for all: the training redraws its flowers every hour.
    if (rendu.size() != size() * échelle && !QPixmapCache::find(cléRendu(), &rendu)) {
        QImage image;
        if (svg) {
            image = avancé.prendre(cheminSvg, size(), échelle);
            // No image from the work done ahead: it is drawn here, and the paint waits for it.
            if (image.isNull())
                image = rendreSvg(*svg, size(), échelle);
        } else {
            // The image is in device pixels: 100 by 80 at a ratio of 1.5 makes 150 by 120.
            image = QImage(size() * échelle, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(QPointF(), QSizeF(image.size())), tramé);
        }
        rendu = QPixmap::fromImage(std::move(image));
        // Set before the pixmap goes into the cache, so that the copies taken from there are drawn
        // at their logical size too.
        rendu.setDevicePixelRatio(échelle);
        QPixmapCache::insert(cléRendu(), rendu);
    }
    QPainter(this).drawPixmap(0, 0, rendu);
}

QImage rendreImage(const QString &chemin, QSize taille, qreal échelle)
{
    // Here the .svg of the same name comes first, even when a bitmap is asked for; LoadPicture()
    // tries the bitmap before it.
    QString svgChemin = chemin.endsWith(".svg", Qt::CaseInsensitive) ? chemin : jumeauSvg(chemin);
    if (auto rendu = svgPartagé(svgChemin))
        return rendreSvg(*rendu, taille, échelle);
    QImage tramé;
    if (QFileInfo(chemin).isFile())
        tramé.load(chemin);
    if (tramé.isNull()) {
        qCWarning(journalDonnées) << "picture missing or unreadable, nothing drawn:" << chemin;
        return {};
    }
    QImage image(taille * échelle, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is made, which then counts in logical pixels: the rectangle below is
    // taille, not taille times the ratio.
    image.setDevicePixelRatio(échelle);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage(QRectF(QPointF(), QSizeF(taille)), tramé);
    return image;
}

// --- Bouton

Bouton::Bouton(QWidget *parent) : QPushButton(parent), Place(this)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}


void Bouton::setBackColor(QColor c) { colorer(this, QPalette::Button, c); }


void Bouton::setImages(const QString &auRepos, const QString &appuyé)
{
    imageRepos = auRepos;
    imageAppui = appuyé;
    appliquerImage();
}

void Bouton::setParDéfaut(bool oui)
{
    setDefault(oui);
    parDéfaut = oui;
    // Outside a dialog Qt gives the default button no key of its own: watch Enter for the whole window.
    if (oui)
        qApp->installEventFilter(this);
    else if (!toucheTenue)
        qApp->removeEventFilter(this);
}

namespace {

bool touchePresse(int touche) { return touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter; }

} // namespace

void Bouton::keyPressEvent(QKeyEvent *e)
{
    if (!touchePresse(e->key()) || e->modifiers() & ~Qt::KeypadModifier) {
        QPushButton::keyPressEvent(e);
        return;
    }
    e->accept();
    if (e->isAutoRepeat() || toucheTenue)
        return;
    // The press may send the focus elsewhere (the arrows give it to the arrow keys' box): the key's release is
    // watched for the whole application.
    toucheTenue = e->key();
    qApp->installEventFilter(this);
    setDown(true);
    appliquerImage();
    if (MouseDown)
        MouseDown();
}

void Bouton::focusOutEvent(QFocusEvent *e)
{
    QPushButton::focusOutEvent(e);
    // Held by a key whose press sent the focus elsewhere: still down until the key comes up.
    if (toucheTenue)
        setDown(true);
}

void Bouton::relâcherTouche(bool clic)
{
    toucheTenue = 0;
    if (!parDéfaut)
        qApp->removeEventFilter(this);
    if (MouseUp)
        MouseUp();
    setDown(false);
    appliquerImage();
    if (clic)
        click();
}

bool Bouton::eventFilter(QObject *cible, QEvent *e)
{
    if (toucheTenue) {
        const bool clavier = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
        const auto *touche = clavier ? static_cast<QKeyEvent *>(e) : nullptr;
        if (touche && touche->key() == toucheTenue) {
            if (e->type() == QEvent::KeyRelease && !touche->isAutoRepeat())
                relâcherTouche(isEnabled() && isVisible());
            return true;
        }
        // The window left while the key is down: the press ends there, as a mouse's outside the button.
        if (e->type() == QEvent::WindowDeactivate && cible == window())
            relâcherTouche(false);
    }
    if (!parDéfaut || e->type() != QEvent::KeyPress)
        return false;
    const int touche = static_cast<QKeyEvent *>(e)->key();
    auto *reçoit = qobject_cast<QWidget *>(cible);
    // A focused button or clickable label takes Enter for itself, the menu bar for its item; a hidden or disabled
    // default button takes nothing.
    const bool prendEntrée = qobject_cast<QAbstractButton *>(reçoit) || dynamic_cast<Étiquette *>(reçoit) ||
                             qobject_cast<QMenuBar *>(reçoit);
    if ((touche != Qt::Key_Return && touche != Qt::Key_Enter) || !reçoit || reçoit->window() != window() ||
        prendEntrée || !isEnabled() || !isVisibleTo(window()))
        return false;
    click();
    return true;
}

void Bouton::appliquerImage()
{
    if (imageRepos.isEmpty())
        return;
    // A margin of 4 pixels a side at 100 %, 6 at 150 %.
    const QSize taille = size() - QSize(8, 8) * échelleCourante;
    if (taille.isEmpty())
        return;
    const QImage image = rendreImage(isDown() ? imageAppui : imageRepos, taille, devicePixelRatioF());
    if (image.isNull())
        return;
    setIcon(QPixmap::fromImage(image));
    setIconSize(taille);
}

void Bouton::mousePressEvent(QMouseEvent *e)
{
    // Qt's handler goes first: it sets the down state by which appliquerImage() picks the picture.
    QPushButton::mousePressEvent(e);
    appliquerImage();
    if (MouseDown)
        MouseDown();
}

void Bouton::mouseReleaseEvent(QMouseEvent *e)
{
    // Before Qt's handler, which emits clicked: so MouseUp runs ahead of Click.
    if (MouseUp)
        MouseUp();
    QPushButton::mouseReleaseEvent(e);
    appliquerImage();
}

void Bouton::resizeEvent(QResizeEvent *e)
{
    QPushButton::resizeEvent(e);
    appliquerImage();
}

void Bouton::paintEvent(QPaintEvent *e)
{
    QPushButton::paintEvent(e);
    if (hasFocus())
        peindreMarqueClavier(this, couleurMarqueClavier(palette().color(QPalette::Button)));
}

// --- ListeDéroulante

ListeDéroulante::ListeDéroulante(QWidget *parent) : QComboBox(parent), Place(this)
{
    // Enter in the line edit does not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    connect(this, &QComboBox::activated, this, [this] {
        if (Click)
            Click();
    });
}

// Sets the first content aside for achever() to put in. It must come before the list is finished:
// later, nothing would pick it up.
void ListeDéroulante::garnir(const QStringList &éléments, const QString &texte)
{
    Q_ASSERT(!faite);
    élémentsDeDépart = éléments;
    texteDeDépart = texte;
}

void ListeDéroulante::achever()
{
    if (faite)
        return;
    faite = true;
    // A widget made later goes to the end of the window's Tab order: the line edit, which takes the list's focus,
    // is put back where the list is, after the last widget before it that takes the focus.
    QWidget *avant = previousInFocusChain();
    while (avant != window() && avant->focusPolicy() == Qt::NoFocus)
        avant = avant->previousInFocusChain();
    setEditable(true);
    // The line edit has the keys, so a screen reader names the list by it.
    QComboBox::lineEdit()->setAccessibleName(accessibleName());
    QWidget::setTabOrder(avant, QComboBox::lineEdit());
    connect(QComboBox::lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (Change)
            Change();
    });
    QComboBox::addItems(std::exchange(élémentsDeDépart, {}));
    setEditText(std::exchange(texteDeDépart, {}));
}

const QComboBox &ListeDéroulante::achevée() const
{
    // A const reading finishes the list too, so it does not find it empty.
    const_cast<ListeDéroulante *>(this)->achever();
    return *this;
}

bool ListeDéroulante::event(QEvent *e)
{
    // Made before it is seen or can take the child's input.
    if (!faite
        && (e->type() == QEvent::Show || e->type() == QEvent::FocusIn || e->type() == QEvent::InputMethod
            || dynamic_cast<QInputEvent *>(e)))
        achever();
    return QComboBox::event(e);
}

void ListeDéroulante::clear()
{
    achever();
    QComboBox::clear();
}

void ListeDéroulante::addItem(const QString &texte)
{
    achever();
    QComboBox::addItem(texte);
}


void ListeDéroulante::setText(const QString &texte)
{
    achever();
    if (texte == currentText())
        return;
    const int index = findText(texte);
    if (index >= 0 && index != currentIndex())
        setCurrentIndex(index);
    // Needed even when an item matches: the text may not be in the list, or its item may be
    // current already while the line was edited by hand.
    setEditText(texte);
    if (Change)
        Change();
}

void ListeDéroulante::setListIndex(int index)
{
    achever();
    // Qt emits activated for the user's choices, not for this call, so Click is run by hand below.
    setCurrentIndex(index);
    if (Click)
        Click();
}

void ListeDéroulante::nommer(const QString &nom)
{
    setAccessibleName(nom);
    if (faite)
        QComboBox::lineEdit()->setAccessibleName(nom);
    auto *étiquette = new QLabel(nom, parentWidget());
    étiquette->hide();
    étiquette->setBuddy(this);
}

void ListeDéroulante::setBackColor(QColor c)
{
    colorer(this, QPalette::Base, c);
    colorer(this, QPalette::Button, c);
}

void ListeDéroulante::setForeColor(QColor c)
{
    colorer(this, QPalette::Text, c);
    colorer(this, QPalette::ButtonText, c);
}


void ListeDéroulante::keyReleaseEvent(QKeyEvent *e)
{
    QComboBox::keyReleaseEvent(e);
    // The releases a held key produces as it repeats are not reported, only the last one.
    if (KeyUp && !e->isAutoRepeat())
        KeyUp(e->key());
}

void ListeDéroulante::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    if (GotFocus)
        GotFocus();
}

// --- ZoneTexte

ZoneTexte::ZoneTexte(QWidget *parent) : QTextEdit(parent), Place(this)
{
    // Pasted text loses its fonts and colours.
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}


void ZoneTexte::setText(const QString &texte)
{
    setPlainText(texteAffiché(texte));
    // The alignment belongs to the paragraphs, which setPlainText() has just made anew, so it is
    // set again with each text.
    if (centré) {
        QTextCursor c(document());
        c.select(QTextCursor::Document);
        QTextBlockFormat f;
        f.setAlignment(Qt::AlignHCenter);
        c.mergeBlockFormat(f);
    }
    // A message box reads its message; a box the child types into keeps the name it was given.
    if (isReadOnly())
        setAccessibleName(toPlainText());
}

void ZoneTexte::setBackColor(QColor c) { colorer(this, QPalette::Base, c); }

void ZoneTexte::setForeColor(QColor c)
{
    // A disabled box keeps its colour: it shows a message, it is not greyed out.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, c);
    p.setColor(QPalette::Inactive, QPalette::Text, c);
    p.setColor(QPalette::Disabled, QPalette::Text, c);
    setPalette(p);
}


void ZoneTexte::keyPressEvent(QKeyEvent *e)
{
    // Runs before the limit is looked at, so it also hears keys that are then refused.
    if (KeyDown)
        KeyDown(e->key());
    // Keys that insert nothing printable, such as the arrows or Backspace, still work in a full
    // box: with a limit of 5 and 5 characters, a letter is dropped but Backspace erases.
    const bool insertion = !e->text().isEmpty() && e->text().at(0).isPrint();
    if (insertion && longueurMax > 0 && toPlainText().size() >= longueurMax)
        return;
    QTextEdit::keyPressEvent(e);
}

QVariant ZoneTexte::inputMethodQuery(Qt::InputMethodQuery requête) const
{
    // A text box answers that it takes input whenever it is editable, whatever its attribute says.
    if (requête == Qt::ImEnabled && !testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    return QTextEdit::inputMethodQuery(requête);
}

// --- Cadre

Cadre::Cadre(QWidget *parent) : QFrame(parent), Place(this)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::NoFrame);
}


void Cadre::setBackColor(QColor c) { colorer(this, QPalette::Window, c); }

// --- BoutonOption

BoutonOption::BoutonOption(QWidget *parent) : QRadioButton(parent), Place(this)
{
    connect(this, &QRadioButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}


// setChecked() does not emit clicked, so Click runs for the user's choice and not for this one.
void BoutonOption::setValue(bool oui) { setChecked(oui); }

void BoutonOption::setForeColor(QColor c) { colorer(this, QPalette::WindowText, c); }

// --- ÉlémentMenu

ÉlémentMenu::ÉlémentMenu(QAction *a) : QObject(a), action(a)
{
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered, action, [this] {
        // Only code sets the check mark; a click must not toggle it.
        action->setChecked(coché);
        if (Click)
            Click();
    });
}

void ÉlémentMenu::setChecked(bool oui)
{
    coché = oui;
    action->setChecked(oui);
}

// --- Minuterie

namespace {

// A timer held up for longer than this (a long handler) lets the ticks it missed go, counted as skipped,
// instead of running them back to back.
constexpr qint64 rattrapageMaximal = 250'000'000;

} // namespace

Minuterie::Minuterie(QObject *propriétaire, int intervalleMs, bool enMarche)
    : intervalle(qint64(intervalleMs) * 1'000'000)
{
    horloge.start();
    // The timer is armed anew for each tick, towards a time on the timetable, so delays do not add
    // up: with 80 ms, a tick run at 83 is followed by one due at 160, not 163.
    timer.setSingleShot(true);
    // A coarse timer may be off by about 5 % of its interval, even early, which échéance() makes
    // up for by arming it again.
    timer.setTimerType(intervalleMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, propriétaire, [this] { échéance(); });
    setEnabled(enMarche);
}

void Minuterie::setEnabled(bool oui)
{
    // Enabling a timer that already runs does not start its interval over.
    if (oui == actif)
        return;
    actif = oui;
    endormi = false;
    if (oui) {
        const qint64 maintenant = horloge.nsecsElapsed();
        prochain = maintenant + intervalle;
        armer(maintenant);
    } else {
        timer.stop();
    }
}

// Armed to the whole millisecond after the nominal time: never early, so a tick is never run before it is due.
void Minuterie::armer(qint64 maintenant)
{
    const qint64 cible = endormi ? réveilPrévu : prochain;
    // With 3.2 ms left it is armed for 4; a time already past gives 0, and the tick runs at the
    // next pass of the event loop.
    timer.start(int(std::max<qint64>(0, (cible - maintenant + 999'999) / 1'000'000)));
}

void Minuterie::sauter(int sautés)
{
    if (sautés <= 0)
        return;
    // Moved by whole intervals, so the ticks to come keep to the same timetable.
    prochain += sautés * intervalle;
    if (Réveil)
        Réveil(sautés);
}

void Minuterie::échéance()
{
    const qint64 maintenant = horloge.nsecsElapsed();
    if (endormi) {
        if (maintenant < réveilPrévu) {
            armer(maintenant);
            return;
        }
        endormi = false;
        // The ticks slept through are reported before the one it wakes for runs below.
        sauter(int((réveilPrévu - prochain) / intervalle));
    } else if (maintenant < prochain) {
        armer(maintenant);
        return;
    } else if (maintenant - prochain > rattrapageMaximal) {
        // With 80 ms and 500 ms of delay, 6 ticks are skipped, and the one due at 480 runs 20 ms
        // late. Under the threshold nothing is skipped, and the late ticks follow one another
        // until they have caught up.
        sauter(int((maintenant - prochain) / intervalle));
    }
    // The next tick is set and armed before Timer runs, so a callback that stops the timer or puts
    // it to sleep has the last word.
    prochain += intervalle;
    armer(maintenant);
    if (Timer)
        Timer();
}

// Sleeps until the given tick, counted from 1 for the next one due; with 0 or less it has no time
// to wake by itself and waits for réveiller().
void Minuterie::dormir(int prochainTick)
{
    if (!actif)
        return;
    endormi = true;
    if (prochainTick > 0) {
        // With the next tick due at 100, 80 ms apart, a sleep until the third wakes at 260, and
        // échéance() counts 2 skipped.
        réveilPrévu = prochain + (prochainTick - 1) * intervalle;
        armer(horloge.nsecsElapsed());
    } else {
        réveilPrévu = 0;
        timer.stop();
    }
}

void Minuterie::réveiller()
{
    if (!endormi)
        return;
    endormi = false;
    const qint64 maintenant = horloge.nsecsElapsed();
    // Woken before the next tick is due, it skips nothing. With a tick due at 100, 80 ms apart,
    // and woken at 300, the last one due was at 260: 2 are skipped and that one runs.
    if (maintenant >= prochain) {
        // The tick that fell due while it slept runs next, the ones before it counted as skipped; the one it
        // was to wake for by itself is never skipped.
        qint64 dû = prochain + (maintenant - prochain) / intervalle * intervalle;
        // In that example, a sleep meant to end at 180 skips 1 and keeps the tick of 180.
        if (réveilPrévu > 0)
            dû = std::min(dû, réveilPrévu);
        sauter(int((dû - prochain) / intervalle));
    }
    // A tick already due is armed for 0 ms: it runs from the event loop, not inside this call.
    armer(maintenant);
}

void Minuterie::repartir()
{
    if (!actif)
        return;
    const qint64 maintenant = horloge.nsecsElapsed();
    if (endormi && réveilPrévu > 0 && réveilPrévu <= maintenant) {
        // The tick it was to wake for by itself is overdue: it runs first, as it would have before now.
        sauter(int((réveilPrévu - prochain) / intervalle));
        prochain = réveilPrévu + intervalle;
        endormi = false;
        if (Timer)
            Timer();
    }
    if (maintenant >= prochain)
        sauter(int((maintenant - prochain) / intervalle) + 1);
    endormi = false;
    prochain = maintenant + intervalle;
    armer(maintenant);
}

namespace {

// Calls its function for the events it sees, except those of one given object, and lets them all
// through.
class Guetteur : public QObject {
public:
    Guetteur(const QObject *sesTicks, std::function<void()> quandUnÉvénement)
        : propre(sesTicks), réveil(std::move(quandUnÉvénement))
    {
    }

protected:
    bool eventFilter(QObject *cible, QEvent *) override
    {
        if (cible != propre)
            réveil();
        return false;
    }

private:
    const QObject *propre;
    std::function<void()> réveil;
};

} // namespace

void Minuterie::réveillerÀChaqueÉvénement()
{
    // The timer's own events are left out: they would count as activity and end the sleep.
    guetteur = std::make_unique<Guetteur>(&timer, [this] { réveiller(); });
    // The filter ends with the watcher, which this object owns; a second call replaces the first
    // one.
    QCoreApplication::instance()->installEventFilter(guetteur.get());
}

// --- Polices

QFont police(Famille famille, double points, bool gras, bool italique)
{
    // Indexed by the value of Famille: the order must follow the enumeration.
    static const char *const noms[] = {"Liberation Sans", "Liberation Serif", "Liberation Sans"};
    QFont f(QString::fromLatin1(noms[int(famille)]));
    // Guides Qt to a similar font where the named one is not installed.
    f.setStyleHint(famille == Famille::Serif ? QFont::Serif : QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}
