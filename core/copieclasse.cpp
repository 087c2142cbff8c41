// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/copieclasse.h"

#include "core/fichiersensembles.h"
#include "core/journal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// A copy larger than the sets allowed could ever make is not read.
constexpr qint64 tailleMaxCopie = (ensemblesClasseMax + 1) * 2 * tailleMaxDéfinition;

void tracer(const Raison &r)
{
    // The last two places are filled by a single arg call, so a "%4" inside the key stays plain
    // text.
    qCWarning(journalDonnées).noquote() << QString::fromUtf8("Exercice de la classe refusé, %1 ligne %2 : %3%4")
                                               .arg(r.fichier).arg(r.ligne)
                                               .arg(r.clé.isEmpty() ? QString() : r.clé + QStringLiteral(" "),
                                                    r.pourquoi);
}

} // namespace

QString fichierCopieClasse()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/cadrelia/serveur-classe.json");
}

Résultat<> écrireCopieClasse(const QString &fichier, const CopieClasse &copie)
{
    QJsonArray exercices;
    for (const CopieClasse::Exercice &e : copie.exercices)
        exercices.append(QJsonObject{{"cle", e.clé},
                                     {"texte", e.texte},
                                     {"auteur", e.auteur},
                                     {"quand", e.quand.toString(Qt::ISODateWithMs)}});
    QJsonObject racine{{"exercices", exercices}};
    // Left out when absent, so that lireCopieClasse gives back no value rather than an empty
    // string.
    if (copie.révisions)
        racine.insert(QStringLiteral("revisions"), *copie.révisions);
    return écrireFichierPartagé(fichier, QJsonDocument(racine).toJson(QJsonDocument::Compact));
}

// A missing copy gives nothing without a word; one that is unreadable, too large or damaged gives
// nothing too, but leaves a warning.
std::optional<CopieClasse> lireCopieClasse(const QString &fichier)
{
    QFile f(fichier);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly) || f.size() > tailleMaxCopie) {
        qCWarning(journalDonnées).noquote() << QString::fromUtf8("Copie des exercices du serveur illisible : %1").arg(fichier);
        return std::nullopt;
    }
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(f.readAll(), &erreur);
    // A parse error leaves a null document, so this one test catches broken JSON as well as valid
    // JSON whose top level is an array.
    if (!document.isObject()) {
        qCWarning(journalDonnées).noquote()
            << QString::fromUtf8("Copie des exercices du serveur abîmée : %1 (%2)").arg(fichier, erreur.errorString());
        return std::nullopt;
    }
    CopieClasse copie;
    const QJsonObject racine = document.object();
    // Fields are not checked here: an absent or mistyped one becomes an empty string or an invalid
    // date, and an "exercices" that is no array gives no exercise. ensemblesDeLaCopie does the
    // refusing.
    for (const QJsonValue v : racine.value(QStringLiteral("exercices")).toArray()) {
        const QJsonObject o = v.toObject();
        copie.exercices.push_back({o.value(QStringLiteral("cle")).toString(), o.value(QStringLiteral("texte")).toString(),
                                   o.value(QStringLiteral("auteur")).toString(),
                                   QDateTime::fromString(o.value(QStringLiteral("quand")).toString(), Qt::ISODateWithMs)});
    }
    if (const QJsonValue r = racine.value(QStringLiteral("revisions")); r.isString())
        copie.révisions = r.toString();
    return copie;
}

// Takes the exercises in the copy's order through the tests of number, size, validity, key and
// name. One that fails is refused with a single reason, and the next is still tried.
LectureEnsembles ensemblesDeLaCopie(const CopieClasse &copie)
{
    LectureEnsembles lecture;
    auto refuser = [&](Raison r) {
        // Traced first, because the move below may empty the reason.
        tracer(r);
        lecture.refus.push_back(std::move(r));
    };
    std::vector<Ensemble> lus;
    for (const CopieClasse::Exercice &e : copie.exercices) {
        const QString nom = QStringLiteral("serveur/%1.exercice").arg(e.clé);
        // Counts the exercises accepted so far, so a refused one takes no place; past the limit,
        // each further one gets its own refusal.
        if (int(lus.size()) >= ensemblesClasseMax) {
            refuser({nom, 0, {}, QString::fromUtf8("plus de %1 exercices sur le serveur").arg(ensemblesClasseMax)});
            continue;
        }
        // The limit is in bytes, not characters: an "é" counts for two in UTF-8.
        const QByteArray octets = e.texte.toUtf8();
        if (octets.size() > tailleMaxDéfinition) {
            refuser({nom, 0, {}, QString::fromUtf8("texte de plus de %1 octets").arg(tailleMaxDéfinition)});
            continue;
        }
        Validation v = validerEnsemble(lireDéfinition(nom, octets));
        if (!v.ensemble) {
            // Only the first reason is reported, so validerEnsemble must give at least one
            // whenever it gives no set.
            refuser(v.raisons.front());
            continue;
        }
        if (v.ensemble->clé != e.clé) {
            refuser({nom, 0, QString::fromUtf8("clé"),
                     QString::fromUtf8("« %1 » n'est pas la clé de la ligne du serveur").arg(v.ensemble->clé)});
            continue;
        }
        // Compared with the exercises already accepted: of two with the same name, the earlier in
        // the copy is kept. Sets read from the folders are not looked at here.
        const auto pareil = std::ranges::find_if(lus, [&](const Ensemble &x) { return x.légende == v.ensemble->légende; });
        if (pareil != lus.end()) {
            refuser({nom, 0, QStringLiteral("nom"), QString::fromUtf8("déjà pris par %1").arg(pareil->fichier)});
            continue;
        }
        lus.push_back(std::move(*v.ensemble));
    }
    préférerEnsembles(lecture.ensembles, std::move(lus));
    return lecture;
}

// The folders are read first, then the sets of the server's copy are handed to préférerEnsembles
// along with them; without a usable copy the folders' result stands alone. The refusals of both
// are kept, the folders' first.
LectureEnsembles ensemblesClasseConnus(const QStringList &dossiers, const QString &fichierCopie)
{
    LectureEnsembles lecture = lireEnsemblesClasse(dossiers);
    if (const std::optional<CopieClasse> copie = lireCopieClasse(fichierCopie)) {
        LectureEnsembles serveur = ensemblesDeLaCopie(*copie);
        préférerEnsembles(lecture.ensembles, std::move(serveur.ensembles));
        for (Raison &r : serveur.refus)
            lecture.refus.push_back(std::move(r));
    }
    return lecture;
}
