// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/editeurclasse.h"

#include "elements/elements.h"
#include "results/bilan.h"
#include "results/classe.h"
#include "results/magasin.h"
#include "results/prenom.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr qint64 csvMaximal = 1 << 20;

} // namespace

ÉditeurClasse::ÉditeurClasse(QWidget *parent, MagasinRésultats &source, Dialogues boîtes)
    : QDialog(parent), magasin(source), dossier(QFileInfo(source.chemin()).absolutePath()), dialogues(std::move(boîtes))
{
    setWindowTitle(QStringLiteral("Classe"));
    setFont(policeÀÉchelle(font()));
    liste = new QListWidget;
    liste->setAccessibleName(QStringLiteral("Élèves de la classe"));
    prénom = new QLineEdit;
    prénom->setAccessibleName(QString::fromUtf8("Prénom"));
    prénom->setMaxLength(longueurPrénomMax);
    message = new QLabel;
    message->setWordWrap(true);
    ajouter = new QPushButton(QStringLiteral("Ajouter"));
    renommer = new QPushButton(QStringLiteral("Renommer"));
    fusionner = new QPushButton(QString::fromUtf8("Lui donner les résultats de…"));
    retirer = new QPushButton(QStringLiteral("Retirer de la classe"));
    importer = new QPushButton(QString::fromUtf8("Importer un fichier CSV…"));
    auto *étiquette = new QLabel(QString::fromUtf8("Prénom (avec une initiale ou un numéro si deux élèves ont le même) :"));
    étiquette->setBuddy(prénom);
    étiquette->setWordWrap(true);
    auto *boutons = new QGridLayout;
    boutons->addWidget(ajouter, 0, 0);
    boutons->addWidget(renommer, 0, 1);
    boutons->addWidget(fusionner, 1, 0);
    boutons->addWidget(retirer, 1, 1);
    boutons->addWidget(importer, 2, 0, 1, 2);
    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(liste, 1);
    colonne->addWidget(étiquette);
    colonne->addWidget(prénom);
    colonne->addWidget(message);
    colonne->addLayout(boutons);
    connect(ajouter, &QPushButton::clicked, this, [this] { ajouter_Click(); });
    connect(renommer, &QPushButton::clicked, this, [this] { renommer_Click(); });
    connect(fusionner, &QPushButton::clicked, this, [this] { fusionner_Click(); });
    connect(retirer, &QPushButton::clicked, this, [this] { retirer_Click(); });
    connect(importer, &QPushButton::clicked, this, [this] { importer_Click(); });
    connect(prénom, &QLineEdit::returnPressed, this, [this] { ajouter_Click(); });
    connect(liste, &QListWidget::currentTextChanged, prénom, &QLineEdit::setText);
    montrer(lireClasse(dossier));
}

QStringList ÉditeurClasse::prénoms() const
{
    QStringList p;
    for (int i = 0; i < liste->count(); ++i)
        p << liste->item(i)->text();
    return p;
}

QString ÉditeurClasse::choisi() const { return liste->currentItem() ? liste->currentItem()->text() : QString(); }

bool ÉditeurClasse::garder(const QStringList &classe)
{
    const Résultat<> écrit = écrireClasse(dossier, classe);
    if (!écrit)
        message->setText(écrit.raison());
    return bool(écrit);
}

void ÉditeurClasse::montrer(const QStringList &classe, const QString &enVue)
{
    QStringList triée = classe;
    trierNoms(triée);
    const QSignalBlocker bloqueur(liste);
    liste->clear();
    liste->addItems(triée);
    const QList<QListWidgetItem *> trouvés = liste->findItems(enVue, Qt::MatchExactly);
    liste->setCurrentItem(trouvés.isEmpty() ? nullptr : trouvés.front());
    for (QPushButton *b : {renommer, fusionner, retirer})
        b->setEnabled(!classe.isEmpty());
}

void ÉditeurClasse::ajouter_Click()
{
    const QString p = prénomNettoyé(prénom->text());
    QStringList classe = prénoms();
    if (const QString refus = refusPrénom(p, classe); !refus.isEmpty()) {
        message->setText(refus);
        return;
    }
    classe << p;
    if (!garder(classe))
        return;
    montrer(classe, p);
    message->setText(QString::fromUtf8("« %1 » est dans la classe.").arg(p));
    prénom->clear();
}

void ÉditeurClasse::renommer_Click()
{
    const QString ancien = choisi(), nouveau = prénomNettoyé(prénom->text());
    if (ancien.isEmpty()) {
        message->setText(QString::fromUtf8("Choisissez d'abord dans la liste l'élève à renommer."));
        return;
    }
    QStringList classe = prénoms();
    classe.removeOne(ancien);
    if (const QString refus = refusPrénom(nouveau, classe); !refus.isEmpty()) {
        message->setText(refus);
        return;
    }
    classe << nouveau;
    if (!garder(classe))
        return;
    magasin.renommerÉlève(ancien, nouveau);
    montrer(classe, nouveau);
    message->setText(QString::fromUtf8("« %1 » s'appelle maintenant « %2 », ses résultats aussi.").arg(ancien, nouveau));
}

void ÉditeurClasse::fusionner_Click()
{
    const QString cible = choisi();
    if (cible.isEmpty()) {
        message->setText(QString::fromUtf8("Choisissez d'abord dans la liste l'élève qui recevra les résultats."));
        return;
    }
    // Any name results are kept under: another of the class, an old spelling, the results kept without a name.
    QStringList sources = magasin.élèves() + prénoms();
    sources.removeDuplicates();
    sources.removeAll(cible);
    trierNoms(sources);
    if (sources.isEmpty()) {
        message->setText(QString::fromUtf8("Aucun autre nom n'a de résultats."));
        return;
    }
    const std::optional<QString> source = dialogues.choisirDansListe(
        this, QString::fromUtf8("Donner des résultats"),
        QString::fromUtf8("Donner à %1 les résultats de :").arg(cible), sources, sources.front(), false);
    if (!source || !sources.contains(*source))
        return;
    if (!dialogues.demanderOuiNon(this,
                                  QString::fromUtf8("Les résultats de %1 deviennent ceux de %2, et %1 n'est plus "
                                                    "dans la classe. Continuer ?")
                                      .arg(*source, cible),
                                  QString::fromUtf8("Donner des résultats")))
        return;
    QStringList classe = prénoms();
    classe.removeOne(*source);
    if (!garder(classe))
        return;
    magasin.renommerÉlève(*source, cible);
    montrer(classe, cible);
    message->setText(QString::fromUtf8("Les résultats de %1 sont maintenant ceux de %2.").arg(*source, cible));
}

void ÉditeurClasse::retirer_Click()
{
    const QString p = choisi();
    if (p.isEmpty())
        return;
    if (!dialogues.demanderOuiNon(this,
                                  QString::fromUtf8("Retirer %1 de la classe ? Ses résultats restent : « Effacer "
                                                    "les résultats… » les efface.")
                                      .arg(p),
                                  QStringLiteral("Retirer de la classe")))
        return;
    QStringList classe = prénoms();
    classe.removeOne(p);
    if (!garder(classe))
        return;
    montrer(classe);
    message->setText(QString::fromUtf8("%1 n'est plus dans la classe.").arg(p));
}

void ÉditeurClasse::importer_Click()
{
    const QString chemin = dialogues.choisirFichierÀLire(this, QString::fromUtf8("Importer la classe"),
                                                        QString::fromUtf8("Tableur CSV ou texte (*.csv *.txt)"));
    if (chemin.isEmpty())
        return;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        message->setText(QString::fromUtf8("Le fichier « %1 » ne peut pas être lu : %2.").arg(chemin, f.errorString()));
        return;
    }
    const QStringList avant = prénoms();
    const QStringList classe = classeAvec(avant, prénomsDuCsv(f.read(csvMaximal)));
    if (!garder(classe))
        return;
    montrer(classe);
    message->setText(QString::fromUtf8("%1 ajouté(s) à la classe.").arg(combien(int(classe.size() - avant.size()), "prénom")));
}
