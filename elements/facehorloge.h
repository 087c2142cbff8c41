// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock face as a child's hand meets it: a hand taken with the mouse, a finger or a pen and turned mark
// by mark, and the whole face as one element for screen readers, a slider whose value is the time. It lies over
// the dial, draws only the ring of the keys' mark while the arrow keys turn the hands, and lets the pointer
// through. The presses that take a hand it catches for the whole application, before the widget under them
// sees them, and it finds the hands from their lines' end points, whatever draws them.

#include "core/tourmanuel.h"
#include "elements/elements.h"


class FaceHorloge : public QWidget, public Place {
public:
    FaceHorloge(QWidget *parent, Ligne *minutes, Ligne *heures);
    ~FaceHorloge() override;

    std::function<bool()> Permis;    // whether the hands may be turned now
    Gestionnaire Prise;              // a hand has been taken, or a screen reader makes a step
    Gestionnaire Avance, Recule;     // one step of five minutes
    std::function<QString()> Valeur; // the time on the face, as the program words it
    std::function<int()> Minutes;    // the same, in minutes since 0 h
    std::function<bool()> AuxTouches; // whether the arrow keys turn the hands now: the face is then marked

    // Whether the face shows the keys' mark, looked at again: the focus moved, or the arrows came or went.
    void revoirMarque();
    bool marquée() const { return marqueClavier; }

    bool tourne() const { return prise != AiguillePrise::aucune; }
    // One step asked by a screen reader, where the hands may be turned.
    void faireUnPas(bool enAvant);
    // The hands have made a step: a screen reader is told the new time.
    void valeurChangée();

protected:
    bool eventFilter(QObject *objet, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    enum class Source { souris, toucher, stylet };
    bool évènementSouris(QMouseEvent *e);
    bool évènementStylet(QTabletEvent *e);
    bool évènementToucher(QTouchEvent *e);
    bool prendre(QPointF global, Source source);
    void suivre(QPointF global);
    void lâcher();
    void survoler(QPointF global);
    void montrerCurseur();
    AiguillePrise aiguilleÀPrendre(QPointF global) const;
    Ligne *aiguilleTenue() const { return prise == AiguillePrise::heures ? heures : minutes; }
    QPointF enTwips(QPointF global) const;
    bool permis() const { return Permis && Permis(); }

    Ligne *minutes, *heures;
    AiguillePrise prise = AiguillePrise::aucune;
    Source source = Source::souris;
    int doigt = -1; // the touch point that holds the hand
    Tour tour;
    bool survolée = false; // the pointer rests over a hand that can be taken
    bool enPas = false;
    bool marqueClavier = false;
};
