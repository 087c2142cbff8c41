// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/quiestu.h"

#include "elements/elements.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

// Shows one large button per name in a modal dialog and hands back the name pressed. A press
// stores its name in choisi before accepting, so choisi counts only once exec has returned
// Accepted, which choisirPrénomParBoîte checks before reading it.
QuiEsTu::QuiEsTu(QWidget *parent, const QStringList &prénoms) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Qui es-tu ?"));
    QFont grande = policeÀÉchelle(font());
    grande.setPointSizeF(grande.pointSizeF() * 2);
    auto *question = new QLabel(QStringLiteral("Qui es-tu ?"));
    QFont titre = grande;
    titre.setBold(true);
    question->setFont(titre);
    question->setAlignment(Qt::AlignCenter);
    auto *grille = new QGridLayout;
    // As square as the names allow: 30 names make 5 rows of 6.
    const int colonnes = std::max(1, int(std::ceil(std::sqrt(double(prénoms.size())))));
    for (int i = 0; i < prénoms.size(); ++i) {
        auto *b = new QPushButton(prénoms[i]);
        b->setFont(grande);
        b->setMinimumHeight(QFontMetrics(grande).height() * 2);
        // Otherwise Enter would press a button in a dialog; Space still presses the focused one.
        b->setAutoDefault(false);
        // The name is captured by copy, as the list is only borrowed for the constructor.
        connect(b, &QPushButton::clicked, this, [this, nom = prénoms[i]] {
            choisi = nom;
            accept();
        });
        // Filled row by row: with 6 columns, index 7 lands in row 1, column 1.
        grille->addWidget(b, i / colonnes, i % colonnes);
        boutons << b;
    }
    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(question);
    colonne->addLayout(grille);
    if (!boutons.isEmpty())
        boutons.front()->setFocus();
}

std::optional<QString> choisirPrénomParBoîte(QWidget *parent, const QStringList &prénoms)
{
    QuiEsTu boîte(parent, prénoms);
    // Escape or closing the window gives no name at all, not an empty one.
    if (boîte.exec() != QDialog::Accepted)
        return std::nullopt;
    return boîte.choisi;
}
