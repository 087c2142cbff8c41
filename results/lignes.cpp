// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/lignes.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Turns rows of the questions table into QuestionJugée values, and dates into UTC text and back.
// colonnesQuestion names the columns in this order and questionLue reads them by offset, so a
// column put in the middle shifts the offsets after it.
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

QDateTime instantLu(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString();
    // "2027-01-04T09:15:00.000Z", as texteDate writes it; anything else the slow way.
    const auto chiffres = [&](int début, int n) {
        int x = 0;
        for (int i = début; i < début + n; ++i) {
            const int c = t[i].digitValue();
            if (c < 0)
                return -1;
            x = x * 10 + c;
        }
        return x;
    };
    // The length is tested first, since the indexes that follow reach 23.
    if (t.size() == 24 && t[4] == '-' && t[7] == '-' && t[10] == 'T' && t[13] == ':' && t[16] == ':' && t[19] == '.'
        && t[23] == 'Z') {
        const QDate jour(chiffres(0, 4), chiffres(5, 2), chiffres(8, 2));
        const QTime heure(chiffres(11, 2), chiffres(14, 2), chiffres(17, 2), chiffres(20, 3));
        if (jour.isValid() && heure.isValid())
            return QDateTime(jour, heure, Qt::UTC);
    }
    // Text of another shape, or with an impossible date such as month 13, ends here.
    return dateLue(v).toUTC();
}

QuestionJugée questionLue(const QSqlQuery &q, int première)
{
    auto entier = [&](int colonne) {
        // Keeps NULL apart from 0, which toInt alone would give for both.
        return q.isNull(première + colonne) ? std::nullopt : std::optional<int>(q.value(première + colonne).toInt());
    };
    auto valeur = [&](int colonne) { return q.value(première + colonne); };
    // Offsets count from première: when it is 2, the verdict, offset 7, is column 9 of the query.
    return {dateLue(valeur(0)), valeur(1).toInt(), valeur(2).toInt(), valeur(3).toInt(), valeur(4).toString(),
            entier(5), entier(6), valeur(7).toString(), valeur(8).toString(), valeur(9).toBool(),
            valeur(10).toUInt()};
}
