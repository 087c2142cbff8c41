// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class at a glance: one line per child, sortable by any column; a click opens the child's view.

#include "results/bilan.h"

#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;
class QTableWidget;

class VueClasse : public QWidget {
public:
    explicit VueClasse(QWidget *parent = nullptr);
    // With no line, siVide is shown in the table's place: why nothing is there. avecClasse: each child is named
    // with the class, the teacher seeing pupils of more than one.
    void setLignes(const std::vector<LigneClasse> &lignes, const QString &siVide = {}, bool avecClasse = false);
    // The line's texts as shown, for the table of the printed report.
    static QStringList titres();
    static QStringList cellules(const LigneClasse &l, bool avecClasse);

    QTableWidget *table;
    QLabel *vide;
    std::function<void(const Inscrit &élève)> élèveChoisi;

protected:
    void changeEvent(QEvent *e) override;

private:
    void ajusterColonnes();
    QStackedLayout *pile;
    std::vector<Inscrit> inscrits; // of the lines, in the order given
};
