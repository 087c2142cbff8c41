// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/rapport.h"

#include "core/journal.h"

#include "reports/graphique.h"
#include "reports/tableaux.h"
#include "reports/vueclasse.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextOption>
#include <algorithm>
#include <map>

namespace {

// Dates are written in French whatever the computer's own language is.
const QLocale français(QLocale::French, QLocale::France);

// Rounded to a whole number: 0.666 gives 67.
QString pourCent(double part) { return QStringLiteral("%1 %").arg(qRound(part * 100)); }

// Writes down the page, line after line, and turns to a new page when the next block does not fit.
class Rédaction {
public:
    // The painter opens on the device here and closes when this object goes, so the page layout
    // and resolution must be set before: the scale and page size are read once. At 300 dots per
    // inch a millimetre is about 11.8 pixels.
    explicit Rédaction(QPagedPaintDevice &page) : appareil(page), p(&page)
    {
        // Drawn in the device's pixels, so that the fonts keep their sizes in points; measured in millimetres.
        parMm = double(appareil.width()) / appareil.widthMM();
        largeur = appareil.width();
        hauteur = appareil.height();
        police(10);
    }

    void police(double points, bool gras = false)
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(points);
        f.setBold(gras);
        p.setFont(f);
        // Measured for the device, not the screen, since the heights reserved with ligne are in
        // the device's pixels.
        ligne = QFontMetricsF(p.font(), &appareil).height();
    }

    void nouvellePage()
    {
        appareil.newPage();
        y = 0;
    }

    // Room for a block h pixels high, on a new page when this one has not; the block's top.
    double place(double h)
    {
        // The test on y keeps a block taller than a page from leaving an empty page before it.
        // With a height of 3000, y at 2900 and a block of 200, the page turns, the block's top is
        // 0 and y becomes 200.
        if (y > 0 && y + h > hauteur)
            nouvellePage();
        const double début = y;
        y += h;
        return début;
    }

    // Measures with the same font, width and flags as it draws, so that wrapped text gets all the
    // room it takes. The font goes back to 10 points afterwards, as the other writing methods also
    // leave it.
    void texte(const QString &t, double points = 10, bool gras = false)
    {
        police(points, gras);
        const int drapeaux = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const double h = p.boundingRect(QRectF(0, 0, largeur, hauteur), drapeaux, t).height() + ligne * 0.25;
        p.drawText(QRectF(0, place(h), largeur, h), drapeaux, t);
        police(10);
    }

    // Does not turn the page itself; the next block's call to place does, if the space has used up
    // the room.
    void espace(double mm) { y += mm * parMm; }

    void graphique(const std::vector<BilanEnsemble> &ensembles, double mm)
    {
        Graphique g;
        g.setEnsembles(ensembles);
        // Set before drawing, because the chart sizes its margins, labels and marks from the
        // painter's font. The chart is placed as one block and is not split between pages.
        police(7);
        const QRectF cadre(0, place(mm * parMm), largeur, mm * parMm);
        g.dessiner(p, cadre);
        police(10);
    }

    // Columns of the given shares of the width; the titles again at the top of each new page. What does not
    // fit its column takes more lines: a printed report cuts no word.
    void tableau(const QStringList &titres, const std::vector<double> &parts, const std::vector<QStringList> &lignes)
    {
        // Rows are measured and drawn with these same options; a word too long for its column is
        // broken rather than run into the next one.
        QTextOption enLignes(Qt::AlignLeft | Qt::AlignVCenter);
        enLignes.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The cells of a row whose top is at haut and height h.
        auto cellules = [&](double haut, double h) {
            // Each cell keeps a millimetre free on both sides: on a width of 180 mm, a share of
            // 0.2 is a column of 36 mm with 34 mm for text. The shares should add up to 1, and
            // there must be at least as many as there are texts in a row.
            std::vector<QRectF> r;
            double x = 0;
            for (double part : parts) {
                r.emplace_back(x + parMm, haut, largeur * part - 2 * parMm, h);
                x += largeur * part;
            }
            return r;
        };
        // The tallest cell sets the row's height, with 1.35 lines as the least. It measures with
        // the current font, so the font of the row must be set before it is called.
        auto hauteurDe = [&](const QStringList &textes) {
            const std::vector<QRectF> r = cellules(0, hauteur);
            double h = ligne * 1.35;
            for (int c = 0; c < textes.size(); ++c)
                h = std::max(h, p.boundingRect(r[std::size_t(c)], textes[c], enLignes).height() + ligne * 0.35);
            return h;
        };
        auto rangée = [&](const QStringList &textes, bool tête) {
            const double h = hauteurDe(textes), haut = place(h);
            if (tête)
                p.fillRect(QRectF(0, haut, largeur, h), QColor(0xE8, 0xE8, 0xE8));
            const std::vector<QRectF> r = cellules(haut, h);
            for (int c = 0; c < textes.size(); ++c)
                p.drawText(r[std::size_t(c)], textes[c], enLignes);
            p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), parMm / 5));
            p.drawLine(QPointF(0, haut + h), QPointF(largeur, haut + h));
            // Back to black, since the grey of the rule would otherwise colour the next row's
            // text.
            p.setPen(Qt::black);
        };
        // Leaves the plain 8.5 point font set, which the rows and their measuring count on.
        auto têtes = [&] {
            police(8.5, true);
            rangée(titres, true);
            police(8.5);
        };
        têtes();
        for (const QStringList &l : lignes) {
            // Tested here before rangée does its own test through place: that one would turn the
            // page without writing the titles again.
            if (y + hauteurDe(l) > hauteur) {
                nouvellePage();
                têtes();
            }
            rangée(l, false);
        }
        police(10);
        y += ligne;
    }

private:
    QPagedPaintDevice &appareil;
    QPainter p;
    // y is where the next block starts, in device pixels from the top of the page's printable
    // area.
    double parMm = 1, largeur = 0, hauteur = 0, ligne = 1, y = 0;
};

QString date(const QDateTime &d) { return français.toString(d, QStringLiteral("dd/MM/yyyy HH:mm")); }

// Writes from the current place on the page. siens must hold one child's sets only, as the summary
// takes just the first line of bilanClasse.
void écrireÉlève(Rédaction &r, const Période &période, const QString &élève, const std::vector<BilanEnsemble> &siens,
                 const std::vector<HeureManquée> &manquées)
{
    r.texte(QString::fromUtf8("Résultats de %1").arg(élève), 16, true);
    r.texte(QString::fromUtf8("Période : %1. Imprimé le %2.")
                .arg(période.texte(), français.toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"))));
    const std::vector<LigneClasse> résumé = bilanClasse(siens);
    // Guards front() below. With no sets the report ends here, even if there are missed times to
    // show.
    if (résumé.empty()) {
        r.texte(QString::fromUtf8("Aucun exercice sur cette période."));
        return;
    }
    const LigneClasse &l = résumé.front();
    // The texts are put in by a single call to arg, so a percent sign inside one of them is not
    // taken for a place to fill.
    r.texte(QString::fromUtf8("%1, %2, %3 de réponses justes ; erreur la plus fréquente : %4 ; tendance : %5.")
                .arg(combien(l.terminés, "exercice terminé"), combien(l.questions, "question"), pourCent(l.partJustes()),
                     l.plusFréquente ? nomGenre(*l.plusFréquente).toLower() : QStringLiteral("aucune"),
                     texteTendance(l.tendance)));
    r.espace(2);
    r.graphique(siens, 85);
    r.espace(3);
    r.texte(QStringLiteral("Progression par exercice et niveau"), 12, true);
    std::vector<QStringList> progrès;
    for (const Progression &pr : progressions(siens))
        progrès.push_back(cellulesProgression(pr));
    r.tableau(titresProgression(), {0.2, 0.05, 0.12, 0.12, 0.12, 0.12, 0.27}, progrès);

    std::vector<const BilanEnsemble *> pointés;
    // Pointers into siens, not copies: they hold as long as that vector is not changed, which is
    // so until the function returns.
    for (const BilanEnsemble &b : siens)
        pointés.push_back(&b);
    r.texte(QStringLiteral("Semaine par semaine"), 12, true);
    std::vector<QStringList> parSemaine;
    for (const Semaine &s : semaines(pointés))
        parSemaine.push_back(cellulesSemaine(s));
    r.tableau(titresSemaines(), {0.16, 0.14, 0.14, 0.14, 0.14, 0.14, 0.14}, parSemaine);

    r.texte(QString::fromUtf8("Séances"), 12, true);
    std::vector<QStringList> parSéance;
    for (const Séance &s : séances(pointés))
        parSéance.push_back(cellulesSéance(s));
    r.tableau(titresSéances(), {0.25, 0.2, 0.15, 0.15, 0.25}, parSéance);

    r.texte(QString::fromUtf8("Heures les plus manquées"), 12, true);
    // Taken once, so that the rows are all worked out against the same moment. The missed times
    // are used as they were given, with no cut to the period.
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    std::vector<QStringList> parHeure;
    for (const HeureManquée &h : plusManquées(manquées, heuresLesPlusManquées))
        parHeure.push_back(cellulesManquée(h, maintenant));
    r.tableau(titresManquées(), {0.15, 0.15, 0.3, 0.4}, parHeure);

    r.texte(QStringLiteral("Exercices"), 12, true);
    std::vector<QStringList> lignes;
    // One row per set, in the order the sets were given.
    for (const BilanEnsemble &b : siens)
        lignes.push_back({date(b.début), b.ensemble, QString::number(b.niveau), QString::number(b.questions),
                          pourCent(b.partJustes()), texteNote(b.état, b.questions, b.note())});
    r.tableau({QStringLiteral("Date"), QStringLiteral("Exercice"), QStringLiteral("Niveau"), QStringLiteral("Questions"),
               QStringLiteral("Justes"), QString::fromUtf8("État et score sur 20")},
              {0.15, 0.37, 0.07, 0.1, 0.07, 0.24}, lignes);
}

} // namespace

// To be called before a report is drawn, since Rédaction reads the width and height when it is
// made. Margins of 15 mm on A4 leave 180 by 267 mm.
void mettreEnPage(QPagedPaintDevice &page)
{
    page.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                   QPageLayout::Millimeter));
}

void rapportÉlève(QPagedPaintDevice &page, const Période &période, const QString &élève,
                  const std::vector<BilanEnsemble> &siens, const std::vector<HeureManquée> &manquées)
{
    Rédaction r(page);
    écrireÉlève(r, période, élève, siens, manquées);
}

// Writes the class's table first, then each child's own report. The children follow the order of
// bilanClasse in both places, not the order of the map.
void rapportClasse(QPagedPaintDevice &page, const Période &période, const std::vector<BilanEnsemble> &tous,
                   const HeuresManquées &manquées, bool avecClasse)
{
    Rédaction r(page);
    r.texte(QString::fromUtf8("Résultats de la classe"), 16, true);
    r.texte(QString::fromUtf8("Période : %1. Imprimé le %2.")
                .arg(période.texte(), français.toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"))));
    r.espace(2);
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    std::vector<QStringList> lignes;
    // A copy of each line, because the count to review is filled in here from the missed times
    // before the cells are made.
    for (LigneClasse l : bilanClasse(tous)) {
        l.àRevoir = nombreÀRevoir(heuresDe(manquées, l.inscrit()), maintenant);
        lignes.push_back(VueClasse::cellules(l, avecClasse));
    }
    r.tableau(VueClasse::titres(), {0.12, 0.16, 0.1, 0.09, 0.1, 0.15, 0.15, 0.13}, lignes);
    // Groups the sets by child in one pass; within a child they keep the order they had in tous,
    // which the chart and the table of exercises rely on.
    std::map<Inscrit, std::vector<BilanEnsemble>> parÉlève;
    for (const BilanEnsemble &b : tous)
        parÉlève[b.inscrit()].push_back(b);
    for (const LigneClasse &l : bilanClasse(tous)) {
        // Turned without looking at the room left, so that each child's report starts on a page of
        // its own and can be handed out separately.
        r.nouvellePage();
        écrireÉlève(r, période, nomMontré(l.inscrit(), avecClasse), parÉlève[l.inscrit()],
                    heuresDe(manquées, l.inscrit()));
    }
}

Résultat<> écrirePdf(const QString &chemin, const std::function<void(QPagedPaintDevice &)> &rapport)
{
    // Written beside its place, then put there: a failed report leaves no half file.
    QSaveFile fichier(chemin);
    // The children's results are for the teacher's account alone.
    if (fichier.open(QIODevice::WriteOnly) && fichier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        {
            // The inner block ends the writer, and so finishes the PDF, before the commit.
            // Committing while it is still alive would put an incomplete file in place.
            QPdfWriter pdf(&fichier);
            // Set before the report is drawn, as its scale comes from the resolution.
            pdf.setResolution(300);
            pdf.setCreator(QStringLiteral("Cadrelia"));
            pdf.setTitle(QString::fromUtf8("Résultats"));
            mettreEnPage(pdf);
            rapport(pdf);
        }
        // Only now does the file take its final name. When a write failed on the way, commit
        // returns false and the former file, if there was one, stays as it was.
        if (fichier.commit())
            return Fait{};
    }
    // Reached when the opening, the permissions or the commit failed. The temporary file is
    // dropped when fichier goes, and the same sentence goes to the journal and to the caller.
    const QString raison = QString::fromUtf8("Le fichier « %1 » n'a pas pu être écrit : %2. Rien n'a été enregistré.")
                               .arg(chemin, fichier.errorString());
    qCWarning(journalRésultats) << raison;
    return Résultat<>::échec(raison);
}
