// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor of one class set: a field per key of its file, each refused value told in French beside its
// field by the same check the file reader makes, and an example of three questions as the child will see
// them. It writes nothing itself: the list of the sets says where the set goes (reports/fenetreensembles.h).

#include "core/ensemblesclasse.h"
#include "core/resultat.h"
#include "core/seams.h"

#include <QDialog>
#include <array>
#include <functional>

class ExempleQuestion;
class QLabel;
class QLineEdit;
class QPushButton;

class ÉditeurEnsemble : public QDialog {
public:
    // départ: the fields to begin with, a key among them; nomsPris: the names of the other sets, which this
    // one may not take; où: where it will be kept, in words.
    ÉditeurEnsemble(QWidget *parent, const Définition &départ, QStringList nomsPris, const QString &où,
                    GénérateurAléatoire &aléa, bool lettres);

    // The keys that have a field, in the order shown.
    static const std::array<const char *, 6> clésChamps;
    QLineEdit *champ(const char *clé) const;
    QLabel *message(const char *clé) const;

    // The set the fields make; none while one of them is refused.
    const std::optional<Ensemble> &ensemble() const { return valide; }
    // The fields as a definition, the key included.
    Définition définition() const;

    // Called by "Enregistrer" with the set; the editor closes once fait() is told success, and shows the
    // reason of a failure.
    std::function<void(const Ensemble &, std::function<void(const Résultat<> &)> fait)> écrire;

    QLabel *messageGénéral; // what belongs to no field: the key, the file, a failed write
    std::array<ExempleQuestion *, 3> exemples{};
    QPushButton *enregistrer, *autreExemple;

private:
    void vérifier();
    void montrerExemple();
    void enregistrer_Click();

    QString clé;
    const QStringList nomsPris;
    GénérateurAléatoire &aléa;
    const bool lettres;
    std::array<QLineEdit *, 6> champs{};
    std::array<QLabel *, 6> messages{};
    std::optional<Ensemble> valide;
};
