// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/fenetreresultats.h"

#include "elements/elements.h"

#include "core/score.h"
#include "results/erreurs.h"
#include "reports/graphique.h"
#include "results/magasin.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The program speaks French whatever the desktop's language.
QString date(const QDateTime &d) { return QLocale(QLocale::French).toString(d, QLocale::ShortFormat); }

QTableWidget *table(const QStringList &titres)
{
    auto *t = new QTableWidget(0, int(titres.size()));
    t->setHorizontalHeaderLabels(titres);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void remplirLigne(QTableWidget *t, int ligne, const QStringList &cellules)
{
    for (int c = 0; c < cellules.size(); ++c)
        t->setItem(ligne, c, new QTableWidgetItem(cellules[c]));
}

} // namespace

FenêtreRésultats::FenêtreRésultats(QWidget *parent, MagasinRésultats &source)
    : QDialog(parent, Qt::Window), magasin(source)
{
    setWindowTitle(QString::fromUtf8("Résultats"));
    incidents = new QLabel;
    incidents->setWordWrap(true);
    incidents->setStyleSheet(QStringLiteral("QLabel { background: #FFF0C0; border: 1px solid #C09000; padding: 4px; }"));
    incidents->hide();
    choixÉlève = new QComboBox;
    choixÉlève->setAccessibleName(QString::fromUtf8("Élève"));
    résumé = new QLabel;
    résumé->setWordWrap(true);
    graphique = new GraphiqueErreurs;
    tableEnsembles = table({QStringLiteral("Date"), QStringLiteral("Exercice"), QStringLiteral("Score sur 20"),
                            QString::fromUtf8("État")});
    tableQuestions = table({QStringLiteral("Heure"), QStringLiteral("Niveau"), QString::fromUtf8("Heure demandée"),
                            QString::fromUtf8("Réponse"), QStringLiteral("Verdict"), QStringLiteral("Juste")});

    auto *ligneÉlève = new QHBoxLayout;
    auto *étiquette = new QLabel(QString::fromUtf8("Élève :"));
    étiquette->setBuddy(choixÉlève);
    ligneÉlève->addWidget(étiquette);
    ligneÉlève->addWidget(choixÉlève, 1);
    auto *partage = new QSplitter(Qt::Vertical);
    partage->addWidget(tableEnsembles);
    partage->addWidget(tableQuestions);

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(incidents);
    colonne->addLayout(ligneÉlève);
    colonne->addWidget(résumé);
    colonne->addWidget(graphique);
    colonne->addWidget(partage, 1);
    resize(720, 600);
    rééchelonner();

    connect(choixÉlève, &QComboBox::currentIndexChanged, this, [this] { montrerÉlève(); });
    connect(tableEnsembles, &QTableWidget::itemSelectionChanged, this, [this] { montrerEnsemble(); });
}

void FenêtreRésultats::actualiser()
{
    relevé = magasin.lire();
    incidentsVus << magasin.incidents();
    QStringList lignes = incidentsVus;
    if (const int attente = magasin.enAttente())
        lignes << QString::fromUtf8("%1 enregistrement(s) encore en mémoire, en attente du fichier.").arg(attente);
    incidents->setText(lignes.join('\n'));
    incidents->setVisible(!incidents->text().isEmpty());

    const QString avant = choixÉlève->currentText();
    {
        const QSignalBlocker bloqueur(choixÉlève);
        choixÉlève->clear();
        choixÉlève->addItems(élèves(relevé));
        choixÉlève->setCurrentIndex(std::max(0, choixÉlève->findText(avant)));
    }
    montrerÉlève();
}

void FenêtreRésultats::rééchelonner()
{
    const QSize avant = size();
    setFont(policeÀÉchelle(QApplication::font(this)));
    // The smallest size the layout allows follows the font before the window is sized.
    layout()->activate();
    resize((QSizeF(avant) * (échelleScène() / échelleMontrée)).toSize());
    échelleMontrée = échelleScène();
}

void FenêtreRésultats::montrerÉlève()
{
    const QString élève = choixÉlève->currentText();
    const RésuméÉlève r = résumer(relevé, élève);
    QStringList genres;
    for (std::size_t g = 0; g < genresErreur.size(); ++g)
        genres << QStringLiteral("%1 : %2").arg(nomGenre(genresErreur[g])).arg(r.total[g]);
    résumé->setText(élève.isEmpty() ? QString::fromUtf8("Aucun résultat n'est encore enregistré.")
                                    : QString::fromUtf8("%1 questions, dont %2 fausses. %3.")
                                          .arg(r.questions)
                                          .arg(r.fausses)
                                          .arg(genres.join(QStringLiteral(" ; "))));
    std::vector<BilanEnsemble> bilans;
    if (!élève.isEmpty())
        magasin.consulter([&](QSqlDatabase &base) { bilans = bilanEnsembles(base, {}, élève); });
    graphique->setEnsembles(std::move(bilans));

    ensemblesMontrés.clear();
    for (const EnsembleJoué &e : relevé)
        if (e.élève == élève)
            ensemblesMontrés.push_back(&e);
    // The latest set on top.
    std::reverse(ensemblesMontrés.begin(), ensemblesMontrés.end());
    const QSignalBlocker bloqueur(tableEnsembles);
    tableEnsembles->setRowCount(int(ensemblesMontrés.size()));
    for (int i = 0; i < int(ensemblesMontrés.size()); ++i) {
        const EnsembleJoué &e = *ensemblesMontrés[std::size_t(i)];
        remplirLigne(tableEnsembles, i, {date(e.début), e.ensemble, texteNoteSur20(e.score, QLocale()), texteÉtat(e.état)});
    }
    tableEnsembles->resizeColumnsToContents();
    tableEnsembles->clearSelection();
    if (!ensemblesMontrés.empty())
        tableEnsembles->selectRow(0);
    montrerEnsemble();
}

void FenêtreRésultats::montrerEnsemble()
{
    const QModelIndexList choisies = tableEnsembles->selectionModel()->selectedRows();
    const int rang = choisies.isEmpty() ? -1 : choisies.front().row();
    if (rang < 0 || rang >= int(ensemblesMontrés.size())) {
        tableQuestions->setRowCount(0);
        return;
    }
    const auto &questions = ensemblesMontrés[std::size_t(rang)]->questions;
    tableQuestions->setRowCount(int(questions.size()));
    for (int i = 0; i < int(questions.size()); ++i) {
        const QuestionJugée &q = questions[std::size_t(i)];
        const QString verdict = q.message.isEmpty() ? q.verdict : q.message;
        remplirLigne(tableQuestions, i,
                     {q.quand.time().toString("HH:mm:ss"), QString::number(q.niveau),
                      QStringLiteral("%1 h %2").arg(q.heureCible).arg(q.minutesCible, 2, 10, QLatin1Char('0')),
                      q.réponse, verdict, q.juste ? QStringLiteral("oui") : QStringLiteral("non")});
    }
    tableQuestions->resizeColumnsToContents();
}
