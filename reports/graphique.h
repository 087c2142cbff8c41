// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small chart of one child's mistakes, set after set: one line per kind of mistake.

#include "results/erreurs.h"

#include <QWidget>

class GraphiqueErreurs : public QWidget {
public:
    explicit GraphiqueErreurs(QWidget *parent = nullptr);
    void setDécomptes(std::vector<Décompte> parEnsemble);
    static QColor couleur(std::size_t genre);
    QSize sizeHint() const override { return {520, 150}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<Décompte> décomptes;
};
