// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What reading or writing a file gives: the value read, or the reason it could not be, in words that a
// trace or a box can show as they are.

#include <QString>
#include <optional>
#include <utility>

// The value of a write that was done.
struct Fait {};

template <typename T = Fait>
class Résultat {
public:
    Résultat(T valeur) : m_valeur(std::move(valeur)) {}
    static Résultat échec(QString raison)
    {
        Résultat r;
        r.m_raison = std::move(raison);
        return r;
    }

    explicit operator bool() const { return m_valeur.has_value(); }
    const T &operator*() const { return *m_valeur; }
    const T *operator->() const { return &*m_valeur; }
    const std::optional<T> &valeur() const { return m_valeur; }
    // Empty when there is a value.
    const QString &raison() const { return m_raison; }

private:
    Résultat() = default;
    std::optional<T> m_valeur;
    QString m_raison;
};
