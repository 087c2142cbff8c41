// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's view: per child the sets played, a summary of the kinds of mistakes with a chart,
// and the questions of the chosen set.

#include "results/releve.h"

#include <QDialog>

class GraphiqueErreurs;
class MagasinRésultats;
class QComboBox;
class QLabel;
class QTableWidget;

class FenêtreRésultats : public QDialog {
public:
    FenêtreRésultats(QWidget *parent, MagasinRésultats &source);
    // Reads the database again; the child shown stays chosen.
    void actualiser();
    // Follows the scene's scale: the font, and the size the teacher gave the window.
    void rééchelonner();

    QComboBox *choixÉlève;
    QLabel *incidents, *résumé;
    GraphiqueErreurs *graphique;
    QTableWidget *tableEnsembles, *tableQuestions;

private:
    void montrerÉlève();
    void montrerEnsemble();

    MagasinRésultats &magasin;
    Relevé relevé;
    std::vector<const EnsembleJoué *> ensemblesMontrés;
    QStringList incidentsVus;
    double échelleMontrée = 1.0;
};
