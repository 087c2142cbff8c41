// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Qui es-tu ?": the class's first names as large buttons a six-year-old can read and press, in the order
// given (the name last chosen first).

#include <QDialog>
#include <optional>

class QPushButton;

class QuiEsTu : public QDialog {
public:
    QuiEsTu(QWidget *parent, const QStringList &prénoms);
    QList<QPushButton *> boutons;
    QString choisi;
};

// Shows it modal; the name pressed, nothing when it is closed.
std::optional<QString> choisirPrénomParBoîte(QWidget *parent, const QStringList &prénoms);
