// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/facehorloge.h"

#include "elements/accessibilite.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPointingDevice>
#include <QTabletEvent>
#include <cstdlib>

namespace {

// What answers a press itself keeps it, even over a hand: buttons, lists, text boxes, panels, and the labels
// that do something when pressed. The other labels only write a text over the dial.
bool gardeSesAppuis(const QWidget *w)
{
    if (const auto *é = dynamic_cast<const Étiquette *>(w))
        return é->souris.Click || é->souris.MouseDown || é->souris.MouseUp;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || dynamic_cast<const Cadre *>(w);
}

Segment segment(const Ligne *l) { return {{l->X1(), l->Y1()}, {l->X2(), l->Y2()}}; }

class AccèsFace : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccèsFace(FaceHorloge *f) : QAccessibleWidget(f, QAccessible::Slider) {}

    FaceHorloge *face() const { return static_cast<FaceHorloge *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && face()->Valeur)
            return face()->Valeur();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return face()->Minutes ? face()->Minutes() : 0; }
    QVariant minimumValue() const override { return 0; }
    QVariant maximumValue() const override { return minutesParJour - pasMinutes; }
    QVariant minimumStepSize() const override { return pasMinutes; }

    // Step by step, the shorter way round, as the arrows would go.
    void setCurrentValue(const QVariant &valeur) override
    {
        const int voulu = valeur.toInt() / pasMinutes * pasMinutes;
        for (int pas = 0; pas < minutesParJour / pasMinutes; ++pas) {
            const int écart = ((voulu - currentValue().toInt()) % minutesParJour + minutesParJour) % minutesParJour;
            if (écart == 0 || !face()->Permis || !face()->Permis())
                return;
            face()->faireUnPas(écart <= minutesParJour / 2);
        }
    }

    QStringList actionNames() const override
    {
        return face()->Permis && face()->Permis() ? QStringList{increaseAction(), decreaseAction()} : QStringList{};
    }

    void doAction(const QString &action) override
    {
        if (action == increaseAction() || action == decreaseAction())
            face()->faireUnPas(action == increaseAction());
    }

private:
    static constexpr int minutesParJour = 24 * 60, pasMinutes = 5;
};

QAccessibleInterface *fabriqueFace(const QString &, QObject *objet)
{
    if (auto *f = dynamic_cast<FaceHorloge *>(objet))
        return new AccèsFace(f);
    return nullptr;
}

} // namespace

FaceHorloge::FaceHorloge(QWidget *parent, Ligne *aiguilleMinutes, Ligne *aiguilleHeures)
    : QWidget(parent), Place(this), minutes(aiguilleMinutes), heures(aiguilleHeures)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Touches then come to the clock face first; those that take no hand are left to become mouse events.
    parent->setAttribute(Qt::WA_AcceptTouchEvents);
    static const bool fabriqueInstallée = [] {
        QAccessible::installFactory(fabriqueFace);
        return true;
    }();
    Q_UNUSED(fabriqueInstallée);
    qApp->installEventFilter(this);
}

FaceHorloge::~FaceHorloge() { qApp->removeEventFilter(this); }

void FaceHorloge::revoirMarque()
{
    const bool m = AuxTouches && AuxTouches();
    if (m == marqueClavier)
        return;
    marqueClavier = m;
    update();
}

void FaceHorloge::paintEvent(QPaintEvent *)
{
    if (!marqueClavier)
        return;
    // A ring around the dial, black inside white, so that it does not pass for one of the dial's own circles.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double trait = épaisseurMarqueClavier();
    for (const auto &[couleur, retrait] : {std::pair{QColor(Qt::white), trait / 2}, {QColor(Qt::black), trait * 1.5}}) {
        p.setPen(QPen(couleur, trait));
        p.drawEllipse(QRectF(rect()).adjusted(retrait, retrait, -retrait, -retrait));
    }
}

void FaceHorloge::faireUnPas(bool enAvant)
{
    if (!permis())
        return;
    if (Prise)
        Prise();
    (enAvant ? Avance : Recule)();
}

bool FaceHorloge::eventFilter(QObject *objet, QEvent *e)
{
    // A window taking its widgets apart blocks their signals first: the hands may be gone already.
    if (signalsBlocked() || !objet->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(objet);
    if (w->window() != window())
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return évènementSouris(static_cast<QMouseEvent *>(e));
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return évènementStylet(static_cast<QTabletEvent *>(e));
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return évènementToucher(static_cast<QTouchEvent *>(e));
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        // Focus lost or minimised: the turn ends where it stands.
        if (w == window())
            lâcher();
        break;
    case QEvent::Leave:
        if (w == parentWidget() && survolée) {
            survolée = false;
            montrerCurseur();
        }
        break;
    case QEvent::Hide:
        if (w == window() || w == parentWidget()) {
            lâcher();
            survolée = false;
            montrerCurseur();
            break;
        }
        [[fallthrough]];
    case QEvent::Show:
    case QEvent::EnabledChange:
        // The arrows may have gone, or come back, under a pointer that does not move.
        if (survolée)
            survoler(QCursor::pos());
        revoirMarque();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        revoirMarque();
        break;
    default:
        break;
    }
    return false;
}

bool FaceHorloge::évènementSouris(QMouseEvent *e)
{
    // The touches left to the mouse are the ones that took no hand.
    const QPointingDevice *appareil = e->pointingDevice();
    const bool parUnDoigt = appareil && appareil->type() == QInputDevice::DeviceType::TouchScreen;
    const QPointF où = e->globalPosition();
    if (tourne()) {
        // While a hand turns, another pointer presses nothing; its releases still go where they belong.
        if (source != Source::souris || parUnDoigt || e->type() == QEvent::MouseButtonDblClick ||
            e->type() == QEvent::MouseButtonPress)
            return e->type() != QEvent::MouseButtonRelease || (source == Source::souris && !parUnDoigt);
        // A release lost outside the window shows as a move without the button, away from where it was.
        if (e->type() == QEvent::MouseMove && !(e->buttons() & Qt::LeftButton)) {
            lâcher();
            survoler(où);
            return false;
        }
        suivre(où);
        if (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton) {
            lâcher();
            survoler(où);
        }
        return true;
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!parUnDoigt && e->button() == Qt::LeftButton && prendre(où, Source::souris)) {
            e->accept();
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (e->buttons() == Qt::NoButton)
            survoler(où);
        return false;
    default:
        return false;
    }
}

bool FaceHorloge::évènementStylet(QTabletEvent *e)
{
    const QPointF où = e->globalPosition();
    if (tourne()) {
        if (source != Source::stylet)
            return e->type() != QEvent::TabletRelease;
        e->accept();
        if (e->type() == QEvent::TabletMove && !(e->buttons() & Qt::LeftButton)) {
            lâcher();
            return true;
        }
        if (e->type() != QEvent::TabletPress)
            suivre(où);
        if (e->type() == QEvent::TabletRelease)
            lâcher();
        return true;
    }
    // Left alone, a pen's press comes again as the mouse's.
    if (e->type() == QEvent::TabletPress && e->button() == Qt::LeftButton && prendre(où, Source::stylet)) {
        e->accept();
        return true;
    }
    return false;
}

bool FaceHorloge::évènementToucher(QTouchEvent *e)
{
    if (!tourne()) {
        // The first finger down on a hand takes it; any other touch is left to become the mouse's.
        if (e->type() != QEvent::TouchBegin || e->pointCount() == 0 ||
            !prendre(e->point(0).globalPosition(), Source::toucher))
            return false;
        doigt = e->point(0).id();
        e->accept();
        return true;
    }
    e->accept();
    // A finger while the mouse or the pen turns, or a second finger, is ignored.
    if (source != Source::toucher)
        return true;
    if (e->type() == QEvent::TouchCancel) {
        lâcher();
        return true;
    }
    for (const QEventPoint &p : e->points()) {
        if (p.id() != doigt)
            continue;
        suivre(p.globalPosition());
        if (p.state() == QEventPoint::Released)
            lâcher();
    }
    return true;
}

AiguillePrise FaceHorloge::aiguilleÀPrendre(QPointF global) const
{
    QWidget *zone = parentWidget();
    if (!permis() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return AiguillePrise::aucune;
    const QPoint local = zone->mapFromGlobal(global).toPoint();
    if (!zone->rect().contains(local))
        return AiguillePrise::aucune;
    for (const QWidget *dessus = zone->childAt(local); dessus && dessus != zone; dessus = dessus->parentWidget())
        if (gardeSesAppuis(dessus))
            return AiguillePrise::aucune;
    return aiguilleSous(enTwips(global), segment(minutes), segment(heures));
}

QPointF FaceHorloge::enTwips(QPointF global) const
{
    return parentWidget()->mapFromGlobal(global) * (twipsParPixel / échelleScène());
}

bool FaceHorloge::prendre(QPointF global, Source s)
{
    const AiguillePrise a = aiguilleÀPrendre(global);
    if (a == AiguillePrise::aucune)
        return false;
    prise = a;
    source = s;
    tour = Tour();
    tour.suivre(angleAutour(segment(aiguilleTenue()).pivot, enTwips(global)));
    aiguilleTenue()->setSaisie(true);
    if (Prise)
        Prise();
    montrerCurseur();
    return true;
}

void FaceHorloge::suivre(QPointF global)
{
    // A step's handlers may let events through: those are followed once the step is done.
    if (enPas)
        return;
    if (!permis()) {
        lâcher();
        return;
    }
    const int pas = tour.suivre(angleAutour(segment(aiguilleTenue()).pivot, enTwips(global))) * pasParMarque(prise);
    if (pas == 0)
        return;
    enPas = true;
    for (int i = 0; i < std::abs(pas); ++i) {
        if (!permis()) {
            lâcher();
            break;
        }
        (pas > 0 ? Avance : Recule)();
    }
    enPas = false;
}

void FaceHorloge::lâcher()
{
    if (!tourne())
        return;
    aiguilleTenue()->setSaisie(false);
    prise = AiguillePrise::aucune;
    montrerCurseur();
}

void FaceHorloge::survoler(QPointF global)
{
    const bool sur = aiguilleÀPrendre(global) != AiguillePrise::aucune;
    if (sur == survolée)
        return;
    survolée = sur;
    montrerCurseur();
}

void FaceHorloge::montrerCurseur()
{
    QWidget *zone = parentWidget();
    if (tourne())
        zone->setCursor(Qt::ClosedHandCursor);
    else if (survolée)
        zone->setCursor(Qt::OpenHandCursor);
    else
        zone->unsetCursor();
}

void FaceHorloge::valeurChangée()
{
    QAccessibleValueChangeEvent changement(this, Minutes ? Minutes() : 0);
    QAccessible::updateAccessibility(&changement);
    if (Valeur)
        annoncer(window(), Valeur());
}
