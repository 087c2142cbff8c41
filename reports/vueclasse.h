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
    // With no line, siVide is shown in the table's place: why nothing is there.
    void setLignes(const std::vector<LigneClasse> &lignes, const QString &siVide = {});
    // The line's texts as shown, for the table of the printed report.
    static QStringList titres();
    static QStringList cellules(const LigneClasse &l);

    QTableWidget *table;
    QLabel *vide;
    std::function<void(const QString &élève)> élèveChoisi;

protected:
    void changeEvent(QEvent *e) override;

private:
    void ajusterColonnes();
    QStackedLayout *pile;
};
