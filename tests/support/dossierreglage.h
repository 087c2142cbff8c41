// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary folder for the settings file "DizE.win", so that no file lying around a test
// changes what it sees, and no test writes into the source or build tree.

#include "core/reglage.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

class DossierRéglage {
public:
    // With a content, "DizE.win" is created holding exactly those bytes; without, there is none.
    explicit DossierRéglage(const std::optional<QByteArray> &réglage = std::nullopt)
    {
        if (réglage) {
            QFile f(chemin());
            f.open(QIODevice::WriteOnly);
            f.write(*réglage);
        }
    }
    DossierRéglage(const DossierRéglage &) = delete;
    DossierRéglage &operator=(const DossierRéglage &) = delete;

    QString chemin() const { return dossier.filePath(fichierRéglage); }
    // The bytes of "DizE.win", or nothing when it is missing or not a file.
    std::optional<QByteArray> réglage() const
    {
        QFile f(chemin());
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

private:
    QTemporaryDir dossier;
};
