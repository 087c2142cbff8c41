// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/exempleensemble.h"

#include "core/lignesjuges.h"
#include "core/tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QtMath>

namespace {

// Picks three sample questions of a class set and shows each as a sentence beside a small dial.
// questionsExemple chooses positions in the set's plan and draws a question for each;
// ExempleQuestion::montrer keeps a copy of one, builds its caption through texteQuestionExemple
// and asks for a repaint. paintEvent works from the kept copy alone, so montrée and the caption
// have to change together, as they do in montrer and effacer.
QString tr8(const char *texte) { return QString::fromUtf8(texte); }

// Digits stand in for a minute that has no words, so the sentence never has a gap.
QString minutesEnLettres(int minutes, FormeMinute forme)
{
    return minuteEnLettres(minutes, forme).value_or(QString::number(minutes));
}

QString heureRéponse(const HeureProposée &h, bool lettres)
{
    // The minutes are not padded with a zero: 9 and 5 give "9 h 5".
    if (!lettres)
        return tr8("%1 h %2").arg(h.heure).arg(h.minutes);
    return phraseHeureRéponse(h.heure, false, false).value_or(QString::number(h.heure)) + u' '
           + minutesEnLettres(h.minutes, FormeMinute::Réponse);
}

constexpr int côtéCadran = 96;

} // namespace

QString texteCibleExemple(const QuestionPosée &q, bool lettres)
{
    // The written hour can differ from q.heure, which the dial uses: in "15 h moins le quart" the
    // hour hand is still short of 15.
    const int écrite = q.heureÉcrite();
    QString minutes;
    switch (q.cible) {
    case Cible::heures: break;
    case Cible::heuresMinutes:
        minutes = lettres ? minutesEnLettres(q.minutes, FormeMinute::Cible) : QString::number(q.minutes);
        break;
    case Cible::quartsEtDemies:
        // A minute without a quarter phrase leaves the text empty, and the target is then the hour
        // alone.
        if (const PhraseQuart *p = quartDeMinute(QString::number(q.minutes)))
            minutes = QString::fromUtf8(p->phrase);
        break;
    case Cible::heuresNégatives:
        // Counts back from the next hour: 45 minutes give "moins 15".
        minutes = lettres ? phraseMoins(QString::number(q.minutes)).value_or(QString())
                          : tr8("moins %1").arg(60 - q.minutes);
        break;
    }
    const QString heure = lettres ? phraseHeure(écrite).value_or(QString::number(écrite)) : tr8("%1 h").arg(écrite);
    return minutes.isEmpty() ? heure : heure + u' ' + minutes;
}

QString texteQuestionExemple(const QuestionPosée &q, bool lettres)
{
    const QString niveau = tr8("Niveau %1 : ").arg(q.niveau);
    switch (q.genre) {
    case Question::réglage:
        return niveau + tr8("place les aiguilles sur « %1 ».").arg(texteCibleExemple(q, lettres));
    case Question::listes: {
        QStringList minutes;
        for (int m : q.minutesListe)
            minutes << QString::number(m);
        // front() and back() need a list that is not empty.
        const QString heures = q.heuresListe.empty()
                                   ? QString()
                                   : tr8("heures de %1 à %2").arg(q.heuresListe.front()).arg(q.heuresListe.back());
        // One arg() call fills all three places in a single pass, so a text put in is not itself
        // searched for place marks.
        return niveau + tr8("lis l'horloge (%1) et choisis l'heure dans les listes : %2, minutes %3.")
                            .arg(texteCibleExemple(q, lettres), heures, minutes.join(QStringLiteral(", ")));
    }
    case Question::choix: {
        QStringList réponses;
        for (const HeureProposée &h : q.réponses)
            réponses << heureRéponse(h, lettres);
        return niveau + tr8("lis l'horloge (%1) et choisis parmi les neuf cases : %2.")
                            .arg(texteCibleExemple(q, lettres), réponses.join(QStringLiteral(" · ")));
    }
    }
    return niveau;
}

std::vector<QuestionPosée> questionsExemple(const Ensemble &e, GénérateurAléatoire &aléa)
{
    const int total = e.plan.total();
    std::vector<QuestionPosée> questions;
    for (const int rang : {0, total / 2, total - 1}) {
        // Walks the levels until the running total passes the rank. With 4, 3 and 3 questions the
        // ranks are 0, 5 and 9: rank 5 is past 4 but under 7, so level 2; rank 9 gives level 3. A
        // level without questions is stepped over, and the bound of 3 keeps the index inside the
        // plan.
        int niveau = 1, avant = e.plan.nombres[0];
        while (niveau < 3 && rang >= avant)
            avant += e.plan.nombres[std::size_t(niveau++)];
        QuestionPosée q = tirerQuestion(e, niveau, aléa);
        // The answers are a second draw that completes the question just made, so it must come
        // after it.
        if (q.genre == Question::choix)
            tirerRéponses(e, q, aléa);
        questions.push_back(std::move(q));
    }
    return questions;
}

ExempleQuestion::ExempleQuestion(QWidget *parent) : QWidget(parent), légende(new QLabel(this))
{
    auto *l = new QHBoxLayout(this);
    // The left margin keeps the caption off the dial, which paintEvent draws from x = 4 to x =
    // 100.
    l->setContentsMargins(côtéCadran + 12, 4, 4, 4);
    légende->setWordWrap(true);
    légende->setTextFormat(Qt::PlainText);
    l->addWidget(légende, 1);
    setMinimumHeight(côtéCadran + 8);
}

QSize ExempleQuestion::sizeHint() const { return {côtéCadran + 420, côtéCadran + 8}; }

void ExempleQuestion::montrer(const QuestionPosée &q, bool lettres)
{
    montrée = q;
    légende->setText(texteQuestionExemple(q, lettres));
    update();
}

void ExempleQuestion::effacer()
{
    montrée.reset();
    légende->clear();
    update();
}

QString ExempleQuestion::texte() const { return légende->text(); }

void ExempleQuestion::paintEvent(QPaintEvent *)
{
    if (!montrée)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cadran(4, 4, côtéCadran, côtéCadran);
    const QPointF centre = cadran.center();
    const double rayon = côtéCadran / 2.0;
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(cadran);
    for (int i = 0; i < 12; ++i) {
        // Clockwise from the top, as y grows downwards: i = 3 gives the direction (1, 0), the mark
        // at the right.
        const double a = qDegreesToRadians(i * 30.0);
        const QPointF direction(std::sin(a), -std::cos(a));
        p.drawLine(centre + direction * rayon * 0.85, centre + direction * rayon * 0.97);
    }
    // The hands on the time once the child reads it; while the child sets them, where they start.
    const bool àLire = montrée->genre != Question::réglage;
    // The hour hand moves on with the minutes: 14 h 35 gives 2 + 35/60, about 2.58 hours or 77.5
    // degrees.
    const double minutes = àLire ? montrée->minutes : 0, heures = àLire ? montrée->heure % 12 + minutes / 60.0 : 0;
    auto aiguille = [&](double tours, double longueur, double épaisseur) {
        const double a = tours * 2 * M_PI;
        p.setPen(QPen(palette().color(QPalette::WindowText), épaisseur, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + QPointF(std::sin(a), -std::cos(a)) * rayon * longueur);
    };
    aiguille(heures / 12.0, 0.5, 4);
    aiguille(minutes / 60.0, 0.8, 2);
}
