// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/classe.h"

#include "core/journal.h"
#include "results/bilan.h"
#include "results/prenom.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The class of 30 is far from this; a file beyond it is not a class list.
constexpr qint64 tailleMaximale = 1 << 20;

// Also when written with other capitals or accents.
bool déjàLà(const QString &prénom, const QStringList &noms) { return noms.contains(prénomDeLaClasse(prénom, noms)); }

// The fields of one CSV line, quotes taken away.
QStringList champs(const QString &ligne, QChar séparateur)
{
    // A separator inside quotes belongs to the field: with ";" the line "a;b";c gives two fields,
    // a;b and c.
    QStringList résultat;
    QString champ;
    bool cité = false;
    for (qsizetype i = 0; i < ligne.size(); ++i) {
        const QChar c = ligne[i];
        // A doubled quote inside quotes stands for one quote. It must be tested before the lone
        // quote, which would close the field, and the second of the pair is skipped.
        if (cité && c == '"' && i + 1 < ligne.size() && ligne[i + 1] == '"') {
            champ += '"';
            ++i;
        } else if (c == '"') {
            cité = !cité;
        } else if (c == séparateur && !cité) {
            résultat << champ;
            champ.clear();
        } else {
            champ += c;
        }
    }
    // The last field has no separator after it, so it is added here; an empty line thus gives one
    // empty field.
    return résultat << champ;
}

} // namespace

QString fichierClasse(const QString &dossierDonnées) { return QDir(dossierDonnées).filePath(QStringLiteral("classe.txt")); }

QStringList lireClasse(const QString &dossierDonnées)
{
    QFile f(fichierClasse(dossierDonnées));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList classe;
    // Each line is tested against the names kept so far, so blank lines and a name written twice
    // are dropped, whatever was put in the file by hand.
    for (const QString &ligne : QString::fromUtf8(f.read(tailleMaximale)).split('\n'))
        if (const QString p = prénomNettoyé(ligne); refusPrénom(p, classe).isEmpty())
            classe << p;
    trierNoms(classe);
    return classe;
}

Résultat<> écrireClasse(const QString &dossierDonnées, QStringList prénoms)
{
    // The names are sorted but not tested here: refusPrénom is for the caller to ask first, or
    // lireClasse will leave the refused ones out.
    trierNoms(prénoms);
    QDir().mkpath(dossierDonnées);
    QSaveFile f(fichierClasse(dossierDonnées));
    const QByteArray contenu = prénoms.join('\n').toUtf8() + '\n';
    // The rights are narrowed before the first name is written, and the old list is replaced only
    // by the commit: a failure at an earlier step leaves it as it was.
    if (f.open(QIODevice::WriteOnly) && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && f.write(contenu) == contenu.size() && f.commit())
        return Fait{};
    const QString raison = QString::fromUtf8("La liste de la classe n'a pas pu être enregistrée dans « %1 » : %2.")
                               .arg(fichierClasse(dossierDonnées), f.errorString());
    qCWarning(journalRésultats) << raison;
    return Résultat<>::échec(raison);
}

QString refusPrénom(const QString &prénom, const QStringList &classe)
{
    if (prénom.isEmpty())
        return QString::fromUtf8("Le prénom est vide.");
    if (déjàLà(prénom, {sansPrénom()}))
        return QString::fromUtf8("« %1 » est le nom des résultats gardés sans prénom.").arg(sansPrénom());
    if (déjàLà(prénom, classe))
        return QString::fromUtf8("« %1 » est déjà dans la classe : ajoutez une initiale ou un numéro (« %1 B. »).")
            .arg(prénomDeLaClasse(prénom, classe));
    return {};
}

QStringList prénomsDuCsv(const QByteArray &csv)
{
    QString texte = QString::fromUtf8(csv.left(tailleMaximale));
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    const QStringList lignes = texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Judged on the first line alone; a tie, such as a single column with neither sign, gives ";".
    const QChar séparateur = lignes.value(0).count(';') >= lignes.value(0).count(',') ? ';' : ',';
    QStringList prénoms;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString p = prénomNettoyé(champs(lignes[i], séparateur).value(0));
        static const QStringList titres{QString::fromUtf8("Prénom"), QStringLiteral("Nom"), QString::fromUtf8("Élève")};
        // Only the first line can be a heading: further down, "Nom" is taken as a name. Duplicates
        // are kept, for classeAvec to number.
        if (!p.isEmpty() && !(i == 0 && déjàLà(p, titres)))
            prénoms << p;
    }
    return prénoms;
}

QStringList classeAvec(QStringList classe, const QStringList &ajoutés)
{
    for (const QString &p : ajoutés) {
        QString nom = p;
        // With "Léa" in the class, another "Léa" is tried as "Léa 2", then "Léa 3", up to 999. The
        // 4 characters cut from the longest name leave room for the blank and three digits.
        for (int n = 2; !refusPrénom(nom, classe).isEmpty() && n < 1000; ++n)
            nom = prénomNettoyé(p.left(longueurPrénomMax - 4) + ' ' + QString::number(n));
        // A name still refused after the last number is left out without a word.
        if (refusPrénom(nom, classe).isEmpty())
            classe << nom;
    }
    trierNoms(classe);
    return classe;
}
