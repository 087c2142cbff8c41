// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Classe…": the teacher's list of the pupils' first names. Adding, renaming (the results follow), giving one
// name's results to another (two names of one pupil, or the results kept without a name), removing, and adding
// the names of a spreadsheet's CSV. On this computer's list; with a teacher's login, on the school's server's
// list of the class she teaches (one of hers chosen when she teaches several), each change sent on a thread of
// its own while the window goes on.

#include "core/seams.h"
#include "results/inscritsserveur.h"

#include <QDialog>

class FilsServeur;
class MagasinRésultats;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class ÉditeurClasse : public QDialog {
public:
    ÉditeurClasse(QWidget *parent, MagasinRésultats &source, Dialogues boîtes);
    // Closed while a change is on its way to the server, it does not wait for it: the window that opened it
    // keeps the thread until the server answers.
    ~ÉditeurClasse() override;

    QComboBox *classes; // the teacher's classes on the server, shown when she teaches more than one
    QListWidget *liste;
    QLineEdit *prénom;
    QLabel *message; // why the last change was refused, or what it did
    QPushButton *ajouter, *renommer, *fusionner, *retirer, *importer;

    // The names as kept, in their order.
    QStringList prénoms() const;
    // The list is the server's class, not this computer's.
    bool surLeServeur() const { return !connexion.isEmpty(); }
    // Changes sent to the server whose answer has not come back.
    int enAttenteServeur() const;

private:
    void ajouter_Click();
    void renommer_Click();
    void fusionner_Click();
    void retirer_Click();
    void importer_Click();
    QString choisi() const;
    // The change made: on this computer, the whole list as it becomes; on the server, sent, and the list read back.
    void appliquer(const ChangementClasse &changement, const QStringList &classe, const QString &enVue,
                   const QString &fait);
    // Writes the list; false, the reason shown, when it cannot.
    bool garder(const QStringList &classe);
    void montrer(const QStringList &classe, const QString &enVue = {});
    void envoyer(const ChangementClasse &changement, const QString &enVue, const QString &fait);
    void reçu(const ClasseServeurLue &lu, const QString &enVue, const QString &fait);

    MagasinRésultats &magasin;
    const QString dossier;
    Dialogues dialogues;
    const QString connexion; // empty: this computer's list
    FilsServeur *fils = nullptr;
    QLabel *étiquetteClasse;
    ClasseServeur serveur; // as last read
};
