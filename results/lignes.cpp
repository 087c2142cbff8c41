// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/lignes.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const char *const colonnes[] = {"quand", "niveau", "heure_cible", "minutes_cible", "reponse", "reponse_heure",
                                "reponse_minutes", "verdict", "message", "juste", "erreurs"};

} // namespace

QString colonnesQuestion(const QString &préfixe)
{
    QStringList noms;
    for (const char *c : colonnes)
        noms << préfixe + QLatin1String(c);
    return noms.join(QStringLiteral(", "));
}

QString texteDate(const QDateTime &d) { return d.isValid() ? d.toUTC().toString(Qt::ISODateWithMs) : QString(); }

QDateTime dateLue(const QVariant &v) { return QDateTime::fromString(v.toString(), Qt::ISODateWithMs).toLocalTime(); }

QuestionJugée questionLue(const QSqlQuery &q, int première)
{
    auto entier = [&](int colonne) {
        return q.isNull(première + colonne) ? std::nullopt : std::optional<int>(q.value(première + colonne).toInt());
    };
    auto valeur = [&](int colonne) { return q.value(première + colonne); };
    return {dateLue(valeur(0)), valeur(1).toInt(), valeur(2).toInt(), valeur(3).toInt(), valeur(4).toString(),
            entier(5), entier(6), valeur(7).toString(), valeur(8).toString(), valeur(9).toBool(),
            valeur(10).toUInt()};
}
