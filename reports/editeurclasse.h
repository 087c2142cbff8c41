// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Classe…": the teacher's list of the pupils' first names on this computer. Adding, renaming (the results
// follow), giving one name's results to another (two names of one pupil, or the results kept without a name),
// removing, and adding the names of a spreadsheet's CSV.

#include "core/seams.h"

#include <QDialog>

class MagasinRésultats;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class ÉditeurClasse : public QDialog {
public:
    ÉditeurClasse(QWidget *parent, MagasinRésultats &source, Dialogues boîtes);

    QListWidget *liste;
    QLineEdit *prénom;
    QLabel *message; // why the last change was refused, or what it did
    QPushButton *ajouter, *renommer, *fusionner, *retirer, *importer;

    // The names as kept, in their order.
    QStringList prénoms() const;

private:
    void ajouter_Click();
    void renommer_Click();
    void fusionner_Click();
    void retirer_Click();
    void importer_Click();
    QString choisi() const;
    // Writes the list; false, the reason shown, when it cannot.
    bool garder(const QStringList &classe);
    void montrer(const QStringList &classe, const QString &enVue = {});

    MagasinRésultats &magasin;
    const QString dossier;
    Dialogues dialogues;
};
