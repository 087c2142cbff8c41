// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a reader of the results tables gives: all it read, or the database's error that stopped it part-way,
// so that a reading cut short is never taken for one that found nothing.

#include <QSqlError>
#include <utility>

template <typename T>
struct Lu {
    Lu(T v) : valeur(std::move(v)) {}
    Lu(QSqlError e) : erreur(std::move(e)) {}
    T valeur{};
    QSqlError erreur; // invalid when everything was read

    // The value moved into où when read whole; the error, for the reading that asked.
    QSqlError dans(T &où) &&
    {
        if (!erreur.isValid())
            où = std::move(valeur);
        return erreur;
    }
};
