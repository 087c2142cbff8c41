// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/vueclasse.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStackedLayout>
#include <QTableWidget>
#include <cstdlib>

namespace {

// Sorted by what the text stands for: a date by its date, a share by its number.
class Cellule : public QTableWidgetItem {
public:
    Cellule(const QString &texte, const QVariant &clé) : QTableWidgetItem(texte) { setData(Qt::UserRole, clé); }
    bool operator<(const QTableWidgetItem &autre) const override
    {
        return QVariant::compare(data(Qt::UserRole), autre.data(Qt::UserRole)) == QPartialOrdering::Less;
    }
};

QString pourCent(double part) { return QStringLiteral("%1 %").arg(qRound(part * 100)); }

// A title of two words or more on two lines, broken at the blank nearest its middle, so that the whole
// table fits the window; the printed report keeps its titles on one line.
QString surDeuxLignes(QString titre)
{
    qsizetype coupure = -1;
    for (qsizetype i = titre.indexOf(' '); i >= 0; i = titre.indexOf(' ', i + 1))
        if (coupure < 0 || std::abs(2 * i - titre.size()) < std::abs(2 * coupure - titre.size()))
            coupure = i;
    if (coupure >= 0)
        titre[coupure] = '\n';
    return titre;
}

} // namespace

QStringList VueClasse::titres()
{
    return {QString::fromUtf8("Élève"), QStringLiteral("Date du dernier exercice"), QString::fromUtf8("Exercices terminés"),
            QStringLiteral("Questions"), QStringLiteral("Réponses justes"), QString::fromUtf8("Erreur la plus fréquente"),
            QStringLiteral("Tendance"), QString::fromUtf8("Heures à revoir")};
}

QStringList VueClasse::cellules(const LigneClasse &l, bool avecClasse)
{
    return {nomMontré(l.inscrit(), avecClasse),
            QLocale(QLocale::French).toString(l.dernièreFois, QStringLiteral("dd/MM/yyyy HH:mm")),
            QString::number(l.terminés),
            QString::number(l.questions),
            pourCent(l.partJustes()),
            l.plusFréquente ? nomGenre(*l.plusFréquente) : QStringLiteral("aucune"),
            texteTendance(l.tendance),
            l.àRevoir ? QString::number(*l.àRevoir) : QString()};
}

VueClasse::VueClasse(QWidget *parent) : QWidget(parent)
{
    table = new QTableWidget(0, int(titres().size()));
    QStringList affichés;
    for (const QString &titre : titres())
        affichés << surDeuxLignes(titre);
    table->setHorizontalHeaderLabels(affichés);
    table->setAccessibleName(QStringLiteral("Classe"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->setToolTip(QString::fromUtf8("Un clic sur un élève ouvre ses résultats ; un clic sur un titre trie."));
    vide = new QLabel;
    vide->setWordWrap(true);
    vide->setAlignment(Qt::AlignCenter);
    vide->setMargin(fontMetrics().height() * 2);
    vide->setAccessibleName(QStringLiteral("Classe"));
    pile = new QStackedLayout(this);
    pile->setContentsMargins({});
    pile->addWidget(table);
    pile->addWidget(vide);
    // The name's sort key is the line's rank as given.
    connect(table, &QTableWidget::cellClicked, this, [this](int ligne) {
        const int rang = table->item(ligne, 0)->data(Qt::UserRole).toInt();
        if (élèveChoisi && rang >= 0 && rang < int(inscrits.size()))
            élèveChoisi(inscrits[std::size_t(rang)]);
    });
}

void VueClasse::setLignes(const std::vector<LigneClasse> &lignes, const QString &siVide, bool avecClasse)
{
    inscrits.clear();
    for (const LigneClasse &l : lignes)
        inscrits.push_back(l.inscrit());
    vide->setText(siVide);
    pile->setCurrentWidget(lignes.empty() && !siVide.isEmpty() ? static_cast<QWidget *>(vide) : table);
    const bool triée = table->isSortingEnabled();
    table->setSortingEnabled(false);
    table->setRowCount(int(lignes.size()));
    for (int i = 0; i < int(lignes.size()); ++i) {
        const LigneClasse &l = lignes[std::size_t(i)];
        const QStringList textes = cellules(l, avecClasse);
        // The trends in their order: unknown, better, steady, worse.
        const QVariantList clés = {i, l.dernièreFois, l.terminés, l.questions, l.partJustes(), textes[5],
                                   int(l.tendance), l.àRevoir.value_or(-1)};
        for (int c = 0; c < textes.size(); ++c)
            table->setItem(i, c, new Cellule(textes[c], clés[c]));
    }
    table->setSortingEnabled(true);
    if (!triée)
        table->sortByColumn(0, Qt::AscendingOrder);
    ajusterColonnes();
}

// Each column as wide as its title with the sort mark beside it, which shows only once sorting is on,
// and as its widest cell.
void VueClasse::ajusterColonnes() { table->resizeColumnsToContents(); }

void VueClasse::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        ajusterColonnes();
}
