// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/elements.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace {

// Gives Qt widgets a layout in twips and plain function members as event handlers. Place::placer
// stores position and size, then appliquerPlace turns them into pixels; lines work out their own
// rectangle from their end points. Qt's signals and events end in handlers such as Click or
// Change, which are tested before most calls, so an unset one does nothing. Pictures pass through
// one shared SVG cache and are drawn at the screen's scale. Setters called by code and actions by
// the user take different paths, which decides when a handler runs.
int pixels(double twips) { return int(std::lround(twips / twipsParPixel)); }

// Rounds the edges, not the size, so that neighbours sharing an edge in twips share it in pixels.
// A left edge at 10.4 pixels and a width of 5.2 give 10 to 16, six pixels wide; rounding the width
// alone would leave a gap.
QRect rectPixels(double l, double t, double w, double h)
{
    const int x = pixels(l), y = pixels(t);
    return QRect(x, y, pixels(l + w) - x, pixels(t + h) - y);
}

// Sets the role for the active, inactive and disabled states alike, so the colour survives
// disabling the widget.
void colorer(QWidget *w, QPalette::ColorRole rôle, QColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::All, rôle, c);
    w->setPalette(p);
}

// Pictures are shared and kept for the run: the 24 flowers and the answer marks load the same few files
// again and again, and the flowers are all cleared and opened anew at every hour of the hands.
std::shared_ptr<QSvgRenderer> svgPartagé(const QString &chemin)
{
    // The hash has no lock: calls must all come from the same thread.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    if (auto existant = cache.value(chemin))
        return existant;
    if (!QFileInfo(chemin).isFile())
        return nullptr;
    auto rendu = std::make_shared<QSvgRenderer>(chemin);
    if (!rendu->isValid())
        return nullptr;
    // Only valid pictures are kept, so a file that was absent or unreadable is tried again at the
    // next call.
    cache.insert(chemin, rendu);
    return rendu;
}

// Only the last extension is replaced: "img/a.b.gif" gives "img/a.b.svg".
QString jumeauSvg(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.path() + '/' + info.completeBaseName() + ".svg";
}

// The pairs go before the lone '\r', or each pair would become two line breaks. "\r\n\r\n" first
// turns into "\r\n\n", then into "\n\n": still two breaks.
QString texteAffiché(QString texte)
{
    texte.replace("\n\r", "\n");
    texte.replace("\r\n", "\n");
    texte.replace('\r', '\n');
    return texte;
}

} // namespace

void Place::placer(double l, double t, double w, double h)
{
    gauche = l;
    haut = t;
    largeur = w;
    hauteur = h;
    appliquerPlace();
}

// The text is stored before Change runs, so the handler reads the new value. An equal text stops
// here, which also ends a chain of handlers that set the same value back.
void Cellule::setCaption(const QString &nouveau)
{
    if (nouveau == texte)
        return;
    texte = nouveau;
    if (Change)
        Change();
}

void Cellule::setCaption(double nombre) { setCaption(texteNombre(nombre)); }

double Cellule::valeur() const { return valeurTexte(texte); }

// --- Étiquette

Étiquette::Étiquette(QWidget *parent) : QLabel(parent)
{
    // Plain text shows a '<' as it is instead of reading it as markup.
    setTextFormat(Qt::PlainText);
    // With no indent set, a framed QLabel adds half the width of an x, which largeurTexte does not
    // count.
    setIndent(0);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_Hover, false);
    appliquerCouleurs();
}

void Étiquette::setCaption(const QString &texte)
{
    // The comparison uses the raw caption, since the displayed text may have had its line breaks
    // changed.
    if (texte == légende)
        return;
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
    setLineWidth(1);
    ajusterTaille();
}

void Étiquette::setAutoSize(bool oui)
{
    autoTaille = oui;
    // Drops a postponed measure, so a label taken out of automatic sizing keeps the size it has;
    // ajusterTaille asks for a new one if still needed.
    tailleÀRevoir = false;
    ajusterTaille();
}

void Étiquette::setWordWrap(bool oui) { QLabel::setWordWrap(oui); ajusterTaille(); }

void Étiquette::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    ajusterTaille();
}

double Étiquette::FontSize() const { return font().pointSizeF(); }

void Étiquette::setAlignement(Qt::Alignment a) { setAlignment(a | Qt::AlignTop); }

void Étiquette::ajusterTaille()
{
    if (!autoTaille)
        return;
    // A hidden label is measured when it is shown or its size is read: fonts load only when needed.
    if (isHidden()) {
        tailleÀRevoir = true;
        return;
    }
    mesurer();
}

// Reading a size is const to the caller but may have to finish a postponed measure, hence the
// cast.
void Étiquette::résoudreTaille() const
{
    if (tailleÀRevoir)
        const_cast<Étiquette *>(this)->mesurer();
}

void Étiquette::setVisible(bool visible)
{
    // Measured before showing, so that the first paint already has the right size.
    if (visible)
        résoudreTaille();
    QLabel::setVisible(visible);
}

void Étiquette::mesurer()
{
    tailleÀRevoir = false;
    const QFontMetricsF m(font());
    const QStringList lignes = text().split('\n');
    // One pixel of frame on each side, matching the line width set in setBorderStyle.
    const double bord = bordure ? 2 : 0;
    if (wordWrap()) {
        // Wrapped text keeps its width and only grows in height. The lower bound of one pixel
        // keeps the width positive for a label not yet sized, and 1e6 leaves the height unlimited.
        const QRectF r = m.boundingRect(QRectF(0, 0, std::max(1.0, largeur / twipsParPixel - bord), 1e6),
                                        Qt::TextWordWrap, text());
        hauteur = (std::ceil(r.height()) + bord) * twipsParPixel;
    } else {
        const double nouvelle = largeurTexte();
        // Keeps the right edge still, and so needs the old width: from 1000 with width 600 to
        // width 900, the left edge moves to 700 and the right one stays at 1600.
        if (croîtÀGauche)
            gauche += largeur - nouvelle;
        largeur = nouvelle;
        // Splitting an empty text still gives one line, so an empty label keeps the height of a
        // line.
        hauteur = (std::ceil(m.height() * lignes.size()) + bord) * twipsParPixel;
    }
    appliquerPlace();
}

double Étiquette::largeurTexte() const
{
    const QFontMetricsF m(font());
    double large = 0;
    for (const QString &l : text().split('\n'))
        large = std::max(large, m.horizontalAdvance(l));
    return (std::ceil(large) + (bordure ? 2 : 0)) * twipsParPixel;
}

void Étiquette::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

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
    // A click needs a press that began on this label and a release inside it. MouseUp comes before
    // Click, and the press is forgotten first, in case the Click handler opens a box with its own
    // event loop.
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
    // Accepted even without a handler, so moves over a label do not pass on to its parent.
    e->accept();
}

void Étiquette::keyPressEvent(QKeyEvent *e)
{
    const bool activer = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (activer && activableAuClavier()) {
        // Holding the key down gives a single click; the repeats are swallowed. Click is called
        // untested, so activableAuClavier must be true only when it is set.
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
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(encre, 1, Qt::DotLine));
    // A one-pixel outline covers one column more than its width: on a label 100 wide it runs from
    // 2 to 97, two pixels free on each side.
    p.drawRect(rect().adjusted(2, 2, -3, -3));
}

// --- Ligne

Ligne::Ligne(QWidget *parent) : QWidget(parent)
{
    // A slanted line's rectangle covers much more than the line; clicks there must reach what lies
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Ligne::setExtrémités(double ax1, double ay1, double ax2, double ay2)
{
    if (ax1 == x1 && ay1 == y1 && ax2 == x2 && ay2 == y2)
        return;
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
    recadrer();
}

void Ligne::recadrer()
{
    const double marge = épaisseur / 2.0 + 2;
    const QRectF r = QRectF(QPointF(x1, y1) / twipsParPixel, QPointF(x2, y2) / twipsParPixel).normalized();
    setGeometry(r.adjusted(-marge, -marge, marge, marge).toAlignedRect());
    // Swapping one diagonal for the other leaves the rectangle unchanged, so Qt would not repaint
    // by itself.
    update();
}

void Ligne::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Round ends would lengthen each dash and eat into the gaps, so only solid lines have them.
    QPen stylo(couleur, épaisseur, trait, trait == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
    p.setPen(stylo);
    // The end points are in the parent's coordinates, while the painter starts at this widget's
    // corner.
    const QPointF origine = pos();
    p.drawLine(QPointF(x1, y1) / twipsParPixel - origine, QPointF(x2, y2) / twipsParPixel - origine);
}

// --- Forme

Forme::Forme(QWidget *parent, Genre g) : QWidget(parent), genre(g)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Forme::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

void Forme::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the outline; moving it in by half its thickness keeps the whole stroke
    // inside the widget.
    const double m = épaisseur / 2.0;
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    p.setPen(QPen(couleur, épaisseur));
    p.setBrush(remplissage.isValid() ? QBrush(remplissage) : Qt::NoBrush);
    if (genre == Cercle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

// --- Image

Image::Image(QWidget *parent) : QWidget(parent) {}

void Image::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

void Image::LoadPicture(const QString &chemin)
{
    if (chemin == nomFichier)
        return;
    if (chemin.isEmpty()) {
        svg.reset();
        tramé = QImage();
        nomFichier.clear();
        rendu = QPixmap();
        update();
        return;
    }
    std::shared_ptr<QSvgRenderer> nouveauSvg;
    QImage nouveauTramé;
    if (chemin.endsWith(".svg", Qt::CaseInsensitive))
        nouveauSvg = svgPartagé(chemin);
    else if (QFileInfo(chemin).isFile()) // a named pipe or a device would make the window wait
        nouveauTramé.load(chemin);
    // A bitmap that cannot be loaded is replaced by the SVG of the same name beside it.
    if (!nouveauSvg && nouveauTramé.isNull() && !chemin.endsWith(".svg", Qt::CaseInsensitive))
        nouveauSvg = svgPartagé(jumeauSvg(chemin));
    // On failure the former picture and its name stay, so the next call with this path tries
    // again.
    if (!nouveauSvg && nouveauTramé.isNull())
        return;
    svg = std::move(nouveauSvg);
    tramé = std::move(nouveauTramé);
    nomFichier = chemin;
    // The cached rendering is checked by size only, so a new picture of the same size has to empty
    // it.
    rendu = QPixmap();
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (estVide() || size().isEmpty())
        return;
    const qreal échelle = devicePixelRatioF();
    // Rendered again only after a change of size, scale or picture: a 100 by 50 widget at scale
    // 1.5 keeps a 150 by 75 pixmap. The picture is stretched to fill the widget, whatever its
    // proportions.
    if (rendu.size() != size() * échelle) {
        QImage image(size() * échelle, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF cible(QPointF(), QSizeF(image.size()));
        if (svg)
            svg->render(&p, cible);
        else
            p.drawImage(cible, tramé);
        p.end();
        rendu = QPixmap::fromImage(std::move(image));
        rendu.setDevicePixelRatio(échelle);
    }
    QPainter(this).drawPixmap(0, 0, rendu);
}

QImage rendreImage(const QString &chemin, QSize taille, qreal échelle)
{
    QImage image(taille * échelle, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that drawing below counts in unscaled pixels, as taille
    // does.
    image.setDevicePixelRatio(échelle);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Unlike LoadPicture, this prefers the SVG twin even when the bitmap exists. A null image
    // tells the caller that neither could be read.
    QString svgChemin = chemin.endsWith(".svg", Qt::CaseInsensitive) ? chemin : jumeauSvg(chemin);
    if (auto rendu = svgPartagé(svgChemin)) {
        rendu->render(&p, QRectF(QPointF(), QSizeF(taille)));
        return image;
    }
    if (!QFileInfo(chemin).isFile())
        return {};
    QImage tramé(chemin);
    if (tramé.isNull())
        return {};
    p.drawImage(QRectF(QPointF(), QSizeF(taille)), tramé);
    return image;
}

// --- Bouton

Bouton::Bouton(QWidget *parent) : QPushButton(parent)
{
    // Click is looked up at each click, so it can be assigned or replaced after construction.
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}

void Bouton::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

void Bouton::setBackColor(QColor c) { colorer(this, QPalette::Button, c); }

void Bouton::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void Bouton::setImages(const QString &auRepos, const QString &appuyé)
{
    imageRepos = auRepos;
    imageAppui = appuyé;
    appliquerImage();
}

void Bouton::setParDéfaut(bool oui)
{
    setDefault(oui);
    // Outside a dialog Qt gives the default button no key of its own: watch Enter for the whole window.
    if (oui)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Bouton::eventFilter(QObject *cible, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int touche = static_cast<QKeyEvent *>(e)->key();
    // The application's filter also sees keys sent to objects that are not widgets, such as the
    // native window; those give null here and are passed on, so one Enter does not click twice.
    auto *reçoit = qobject_cast<QWidget *>(cible);
    // A focused button or clickable label takes Enter for itself; a hidden or disabled default button takes nothing.
    const bool prendEntrée = qobject_cast<QAbstractButton *>(reçoit) || dynamic_cast<Étiquette *>(reçoit);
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
    const QSize taille = size() - QSize(8, 8);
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
    // The base class goes first: it marks the button as down, which decides the picture chosen
    // next.
    QPushButton::mousePressEvent(e);
    appliquerImage();
    if (MouseDown)
        MouseDown();
}

void Bouton::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class emits clicked during the release, so calling MouseUp first keeps the order
    // MouseUp, then Click. The resting picture waits until the button is up again.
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

// --- ListeDéroulante

ListeDéroulante::ListeDéroulante(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    // textEdited and activated come from the user alone; setText and setListIndex therefore call
    // Change and Click themselves.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (Change)
            Change();
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (Click)
            Click();
    });
}

void ListeDéroulante::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

void ListeDéroulante::setText(const QString &texte)
{
    if (texte == currentText())
        return;
    const int index = findText(texte);
    // The matching entry is selected first, so index and text agree; a text missing from the list
    // is still shown and leaves the index as it was.
    if (index >= 0 && index != currentIndex())
        setCurrentIndex(index);
    setEditText(texte);
    if (Change)
        Change();
}

void ListeDéroulante::setListIndex(int index)
{
    setCurrentIndex(index);
    if (Click)
        Click();
}

void ListeDéroulante::setBackColor(QColor c)
{
    // Base paints the editable field, Button the part with the arrow.
    colorer(this, QPalette::Base, c);
    colorer(this, QPalette::Button, c);
}

void ListeDéroulante::setForeColor(QColor c)
{
    colorer(this, QPalette::Text, c);
    colorer(this, QPalette::ButtonText, c);
}

void ListeDéroulante::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void ListeDéroulante::keyReleaseEvent(QKeyEvent *e)
{
    QComboBox::keyReleaseEvent(e);
    // Runs after the box has handled the key, so the handler reads the final text.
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

ZoneTexte::ZoneTexte(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ZoneTexte::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

void ZoneTexte::setText(const QString &texte)
{
    setPlainText(texteAffiché(texte));
    // Alignment belongs to the paragraphs, so it is applied again to each new text.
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

void ZoneTexte::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void ZoneTexte::keyPressEvent(QKeyEvent *e)
{
    // The handler runs before the key acts and still sees the old text.
    if (KeyDown)
        KeyDown(e->key());
    // The limit stops printable characters only: with a maximum of 2 a third digit is dropped,
    // while Backspace and the arrows still work.
    const bool insertion = !e->text().isEmpty() && e->text().at(0).isPrint();
    if (insertion && longueurMax > 0 && toPlainText().size() >= longueurMax)
        return;
    QTextEdit::keyPressEvent(e);
}

// --- Cadre

Cadre::Cadre(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::NoFrame);
}

void Cadre::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

void Cadre::setBackColor(QColor c) { colorer(this, QPalette::Window, c); }

// --- BoutonOption

BoutonOption::BoutonOption(QWidget *parent) : QRadioButton(parent)
{
    connect(this, &QRadioButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}

void BoutonOption::appliquerPlace() { setGeometry(rectPixels(gauche, haut, largeur, hauteur)); }

// Does not run Click, which answers only to the user's clicks.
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
    // Kept apart from the action's own mark, which Qt flips at each click; the triggered handler
    // restores it from here.
    coché = oui;
    action->setChecked(oui);
}

// --- Minuterie

Minuterie::Minuterie(QObject *propriétaire, int intervalleMs, bool actif)
{
    timer.setInterval(intervalleMs);
    // Short intervals need precision; from 100 ms on, Qt may shift a tick by up to 5 percent, 50
    // ms in a second.
    timer.setTimerType(intervalleMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, propriétaire, [this] {
        if (Timer)
            Timer();
    });
    if (actif)
        timer.start();
}

void Minuterie::setEnabled(bool oui)
{
    // Starting a running QTimer would begin its interval anew: enabled again after 400 of 500 ms,
    // it still fires on time.
    if (oui && !timer.isActive())
        timer.start();
    else if (!oui)
        timer.stop();
}

// --- Polices

QFont police(Famille famille, double points, bool gras, bool italique)
{
    // Indexed by the value of Famille, so the order must match and a new value needs its own
    // entry. The style hint below guides Qt's substitute where the font is not installed.
    static const char *const noms[] = {"Liberation Sans", "Liberation Serif", "Liberation Sans"};
    QFont f(QString::fromLatin1(noms[int(famille)]));
    f.setStyleHint(famille == Famille::Serif ? QFont::Serif : QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}
