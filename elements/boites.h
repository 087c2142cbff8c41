// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message boxes: modal, centred over the window that asks, wide enough for their title.

#include <QDialog>
#include <QStringList>
#include <optional>

class QWidget;

// "Oui" or "Non", no icon; "Non" is the default and the answer of Escape, so that no stray key quits.
bool demanderParBoîte(QWidget *parent, const QString &texte, const QString &titre);
// A notice with "OK".
void informerParBoîte(QWidget *parent, const QString &texte, const QString &titre);
// One of the items, or another typed in when libre; nothing when cancelled.
std::optional<QString> choisirParBoîte(QWidget *parent, const QString &titre, const QString &texte,
                                       const QStringList &items, const QString &actuel, bool libre);
// A code typed in, its characters hidden; nothing when cancelled.
std::optional<QString> saisirCodeParBoîte(QWidget *parent, const QString &titre, const QString &texte);
// The desktop's file dialog for a file to write.
QString choisirFichierParBoîte(QWidget *parent, const QString &titre, const QString &proposé, const QString &filtre);
// The desktop's file dialog for a file to read.
QString choisirFichierÀLireParBoîte(QWidget *parent, const QString &titre, const QString &filtre);
// Where a file of that name is proposed: the documents folder, or the home folder on an account without
// one, where the dialog would otherwise open in whatever folder the program was started from.
QString fichierProposé(const QString &nom);

// The option dialog has no cancel: only its OK button closes it, not Escape nor the window manager.
class DialogueOption : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}
    // Its size in twips at the window's zoom, as the elements it holds; again at every change of zoom.
    void rééchelonner();
};
