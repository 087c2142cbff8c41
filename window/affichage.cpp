// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and full screen: the whole scene at one scale, remembered in the user's configuration folder.

#include "core/journal.h"
#include "elements/zoom.h"
#include "elements/bureau.h"
#include "elements/fond.h"
#include "window/memoirerh.h"
#include "reports/fenetreresultats.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <algorithm>

namespace {

// Keeps the window's scene at one scale, in a window or in full screen. A zoom change or a window
// state change ends in placerScène, which picks the scale; appliquerÉchelle then passes it to
// fonts, menus and widgets, and disposerScène sets the geometry last. The zoom field is the
// percentage for the windowed state only: in full screen the scale comes from the window's size
// and zoom waits for the return. lireAffichage only loads the saved state, and ouvrirDansLÉcran
// fits it to the screen and lays the scene out.
const QString cléZoom = "affichage/zoom", cléPleinÉcran = "affichage/pleinEcran";

} // namespace

// Must run before the first layout, because disposerScène uses sortiePleinÉcran, which is created
// here.
void MémoireRH::construireRaccourcisAffichage()
{
    auto raccourci = [this](const QList<QKeySequence> &touches, std::function<void()> action) {
        auto *r = new QShortcut(this);
        r->setKeys(touches);
        connect(r, &QShortcut::activated, this, std::move(action));
        return r;
    };
    // "+" takes Shift on QWERTY and AZERTY keyboards, and "0" on AZERTY ones; Ctrl and "=" zooms in too.
    raccourci(QKeySequence::keyBindings(QKeySequence::ZoomIn)
                  << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus) << QKeySequence(Qt::CTRL | Qt::Key_Equal),
              [this] { zoomPlus(); });
    raccourci(QKeySequence::keyBindings(QKeySequence::ZoomOut), [this] { zoomMoins(); });
    raccourci({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0)},
              [this] { setZoom(100); });
    raccourci({QKeySequence(Qt::Key_F11)}, [this] { basculerPleinÉcran(); });
    // Only while in full screen, so that Escape keeps its meaning everywhere else.
    sortiePleinÉcran = raccourci({QKeySequence(Qt::Key_Escape)}, [this] {
        // basculerPleinÉcran toggles, so without this test Escape in a normal window would enter
        // full screen.
        if (isFullScreen())
            basculerPleinÉcran();
    });
    sortiePleinÉcran->setEnabled(false);
}

void MémoireRH::zoomPlus() { setZoom(pasSuivant(zoom, +1)); }

void MémoireRH::zoomMoins() { setZoom(pasSuivant(zoom, -1)); }

// The request is a wish: zoomQuiTient may lower it to what the screen holds. When the result
// equals the current zoom, nothing is saved or laid out again.
void MémoireRH::setZoom(int pourcent)
{
    const QScreen *écran = screen();
    const int permis = écran ? zoomQuiTient(pourcent, écran->availableGeometry().size(), hauteurMenusÀCent) : 100;
    if (permis == zoom)
        return;
    zoom = permis;
    retenirAffichage();
    // In full screen the new zoom is only remembered; placerScène applies it when the window
    // leaves that state.
    if (isFullScreen())
        return;
    // Read before placerScène, which resizes the window and so shifts its centre.
    const QPoint centre = geometry().center();
    placerScène();
    // Grows about its centre, kept inside the screen.
    if (écran && isVisible()) {
        const QRect disponible = écran->availableGeometry();
        QRect cadre(QPoint(), size());
        cadre.moveCenter(centre);
        // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919, a window
        // 800 wide may start at 1120 at most. The inner max keeps the upper bound from falling
        // below the lower one, which std::clamp requires, so a window wider than the screen sits
        // at its left edge.
        cadre.moveLeft(std::clamp(cadre.left(), disponible.left(), std::max(disponible.left(), disponible.right() - cadre.width() + 1)));
        cadre.moveTop(std::clamp(cadre.top(), disponible.top(), std::max(disponible.top(), disponible.bottom() - cadre.height() + 1)));
        move(cadre.topLeft());
    }
}

void MémoireRH::basculerPleinÉcran()
{
    if (isFullScreen()) {
        showNormal();
    } else {
        // disposerScène fixed the window's size; both limits must be lifted or the window could
        // not fill the screen. On the way back, the state change leads through changeEvent to
        // disposerScène, which fixes the size again.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
    }
    retenirAffichage();
}

void MémoireRH::appliquerÉchelle(double échelle)
{
    setÉchelleScène(échelle);
    setFont(policeÀÉchelle(policeFenêtre()));
    for (QMenu *menu : barreMenus->findChildren<QMenu *>())
        menu->setFont(policeÀÉchelle(QApplication::font(menu)));
    // Place is reached by a cast on each child widget, so a new widget that derives from it is
    // rescaled without being listed here.
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *place = dynamic_cast<Place *>(w))
            place->rééchelonner();
    zone->préparer();
    Pageoption->rééchelonner();
    if (fenêtreRésultats)
        fenêtreRésultats->rééchelonner();
    placerAide();
    if (!RichTextBox1->isHidden())
        chargerAideÀÉchelle();
    // Last, because the menu bar's height is measured from its font, which must already have the
    // new scale.
    disposerScène();
}

QSize MémoireRH::tailleScène() const
{
    return {pixelsScène(scèneÀCent.width() * twipsParPixel),
            barreMenus->sizeHint().height() + pixelsScène(scèneÀCent.height() * twipsParPixel)};
}

void MémoireRH::placerScène()
{
    if (!isFullScreen()) {
        appliquerÉchelle(zoom / 100.0);
        return;
    }
    // One correction is made at most: for a height of 1080 and a scene of 1082, the scale is
    // multiplied by 1080 / 1082.
    appliquerÉchelle(échelleQuiTient(size(), hauteurMenusÀCent));
    // The menu font rounds up: a scene a pixel too tall is drawn a little smaller.
    if (tailleScène().height() > height())
        appliquerÉchelle(échelleScène() * height() / tailleScène().height());
}

void MémoireRH::disposerScène()
{
    const bool plein = isFullScreen();
    const QSize scène = tailleScène();
    // The resize this causes does not come back here, since resizeEvent lays the scene out only in
    // full screen.
    if (!plein)
        setFixedSize(scène);
    const QPoint coin = plein ? QPoint((width() - scène.width()) / 2, (height() - scène.height()) / 2) : QPoint();
    const int hauteurMenus = barreMenus->sizeHint().height();
    barreMenus->setGeometry(QRect(coin, QSize(scène.width(), hauteurMenus)));
    zone->setGeometry(QRect(coin + QPoint(0, hauteurMenus), QSize(scène.width(), scène.height() - hauteurMenus)));
    cadran->setGeometry(zone->rect());
    sortiePleinÉcran->setEnabled(plein);
    update();
}

void MémoireRH::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        placerScène();
}

void MémoireRH::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The full-screen size can arrive after the state change, so the scale is computed again from
    // the size really obtained.
    if (isFullScreen())
        placerScène();
}

// The margins around the scene in full screen take the background's colour.
void MémoireRH::paintEvent(QPaintEvent *)
{
    if (isFullScreen())
        QPainter(this).fillRect(rect(), couleurFond);
}

void MémoireRH::lireAffichage()
{
    // Only a plain file: a pipe in its place must not make the window wait.
    if (fichierAffichage.isEmpty())
        return;
    if (!QFileInfo(fichierAffichage).isFile()) {
        qCWarning(journalRéglages) << "the window opens at 100 %, no display settings in" << fichierAffichage;
        return;
    }
    const QSettings réglages(fichierAffichage, QSettings::IniFormat);
    if (réglages.status() != QSettings::NoError) {
        qCWarning(journalRéglages) << "the window opens at 100 %, display settings unreadable:" << fichierAffichage;
        return;
    }
    zoom = zoomValide(réglages.value(cléZoom));
    // A missing key gives an empty string, so the window then opens in its normal state.
    if (réglages.value(cléPleinÉcran).toString() == QLatin1String("true")) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
}

void MémoireRH::ouvrirDansLÉcran()
{
    const QScreen *écran = screen();
    if (!écran) {
        placerScène();
        return;
    }
    const QRect disponible = écran->availableGeometry();
    zoom = zoomQuiTient(zoom, disponible.size(), hauteurMenusÀCent);
    placerScène();
    // The menu font rounds up: a scene a pixel too large for the screen opens a percent or a step smaller.
    while (!isFullScreen() && zoom > zoomMinimal &&
           (width() > disponible.width() || height() > disponible.height())) {
        // Each round asks for at least one percent less. The reduced zoom is not written here; the
        // file receives it at the next retenirAffichage.
        zoom = zoomQuiTient(zoom - 1, disponible.size(), hauteurMenusÀCent);
        placerScène();
    }
    centrerSur(this, disponible);
    // A window still larger than the screen keeps its top left corner, and so its menus, in view.
    move(std::max(x(), disponible.left()), std::max(y(), disponible.top()));
}

void MémoireRH::retenirAffichage() const
{
    if (fichierAffichage.isEmpty())
        return;
    QSettings réglages(fichierAffichage, QSettings::IniFormat);
    réglages.setValue(cléZoom, zoom);
    réglages.setValue(cléPleinÉcran, isFullScreen());
    // Writes at once, so that the status read next tells whether the write succeeded.
    réglages.sync();
    if (réglages.status() != QSettings::NoError)
        qCWarning(journalRéglages) << "the display settings could not be written:" << fichierAffichage;
}
