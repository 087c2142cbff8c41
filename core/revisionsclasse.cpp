// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/revisionsclasse.h"

#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Decides whether a child gets reviews, from small key=value settings. Bytes from the server's
// copy or from a folder's file go through the same reader, which returns either a whole setting or
// the reasons for refusing it. Refusals are logged and the search moves on to the next place; the
// first accepted setting is then asked about the child's name.
constexpr int prénomMax = 40;

QString tr8(const char *texte) { return QString::fromUtf8(texte); }

// A missing file and a refused one both return nothing, so the caller tries the next folder; only
// the refused one leaves a trace in the log.
std::optional<RéglageRévisions> lireFichier(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.exists())
        return std::nullopt;
    QFile f(chemin);
    LectureRévisions lu;
    if (!info.isFile() || info.size() > tailleMaxDéfinition || !f.open(QIODevice::ReadOnly))
        lu.raisons.push_back({chemin, 0, {}, tr8("fichier illisible ou trop grand")});
    else
        lu = lireRéglageRévisions(chemin, f.read(tailleMaxDéfinition));
    for (const Raison &r : lu.raisons)
        qCWarning(journalDonnées).noquote() << tr8("Réglage des révisions refusé, %1 ligne %2 : %3%4")
                                                   .arg(r.fichier).arg(r.ligne)
                                                   .arg(r.clé.isEmpty() ? QString() : r.clé + u' ', r.pourquoi);
    return lu.réglage;
}

} // namespace

bool RéglageRévisions::pourÉlève(const QString &élève) const
{
    if (!pourLaClasse)
        return false;
    // Names are stored already trimmed, so only the child's needs it: " léa " matches "Léa". With
    // an empty list, the whole class passes.
    return std::ranges::none_of(sans, [&](const QString &nom) {
        return nom.compare(élève.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

LectureRévisions lireRéglageRévisions(const QString &fichier, const QByteArray &contenu)
{
    const Définition d = lireDéfinition(fichier, contenu);
    // Starting from the parser's own reasons means a malformed line refuses the setting even when
    // the other entries are good.
    LectureRévisions lu{std::nullopt, d.raisons};
    RéglageRévisions réglage;
    QStringList vues;
    for (const Définition::Entrée &e : d.entrées) {
        auto refuser = [&](const QString &pourquoi) { lu.raisons.push_back({fichier, e.ligne, e.clé, pourquoi}); };
        if (vues.contains(e.clé)) {
            refuser(tr8("écrite deux fois"));
            continue;
        }
        vues << e.clé;
        if (e.clé == QLatin1String("revisions")) {
            if (e.valeur == QLatin1String("oui") || e.valeur == QLatin1String("non"))
                réglage.pourLaClasse = e.valeur == QLatin1String("oui");
            else
                refuser(tr8("s'écrit « oui » ou « non »"));
        } else if (e.clé == QLatin1String("sans")) {
            // Empty parts are skipped but blank ones are not: "Léa,,Tom" gives two names, while
            // "Léa, ,Tom" is refused.
            for (const QString &morceau : e.valeur.split(u',', Qt::SkipEmptyParts)) {
                const QString prénom = morceau.trimmed();
                if (prénom.isEmpty() || prénom.size() > prénomMax
                    || std::ranges::any_of(prénom, [](QChar c) { return c.category() == QChar::Other_Control; })) {
                    refuser(tr8("« %1 » n'est pas un prénom de 1 à %2 caractères").arg(prénom).arg(prénomMax));
                    // One reason per entry is enough, since a single one refuses the whole
                    // setting.
                    break;
                }
                réglage.sans << prénom;
            }
        } else {
            refuser(tr8("clé inconnue (les clés sont revisions, sans)"));
        }
    }
    // All or nothing: names kept before a bad entry are never returned without the rest.
    if (lu.raisons.empty())
        lu.réglage = réglage;
    return lu;
}

QString texteRéglageRévisions(const RéglageRévisions &r)
{
    QString texte = QStringLiteral("revisions=") + (r.pourLaClasse ? QStringLiteral("oui") : QStringLiteral("non")) + u'\n';
    if (!r.sans.isEmpty())
        texte += QStringLiteral("sans=") + r.sans.join(QStringLiteral(", ")) + u'\n';
    return texte;
}

std::optional<RéglageRévisions> réglageRévisions(const QStringList &dossiers, const QString &copie)
{
    if (const std::optional<CopieClasse> c = lireCopieClasse(copie); c && c->révisions) {
        // The prefix only tells the log that the text came from the server; no such path is
        // opened.
        LectureRévisions lu = lireRéglageRévisions(QStringLiteral("serveur/") + fichierRévisions, c->révisions->toUtf8());
        for (const Raison &r : lu.raisons)
            qCWarning(journalDonnées).noquote() << tr8("Réglage des révisions refusé, %1 ligne %2 : %3")
                                                       .arg(r.fichier).arg(r.ligne).arg(r.pourquoi);
        // The accepted setting is taken whole, never merged: a server text without "sans" hides
        // the names listed in a folder's file.
        if (lu.réglage)
            return lu.réglage;
    }
    for (const QString &dossier : dossiers)
        if (std::optional<RéglageRévisions> r = lireFichier(QDir(dossier).filePath(fichierRévisions)))
            return r;
    return std::nullopt;
}

bool révisionsPermises(const QString &élève, const QStringList &dossiers, const QString &copie)
{
    const std::optional<RéglageRévisions> r = réglageRévisions(dossiers, copie);
    // With no accepted setting, reviews stay allowed, even if a file was there but refused.
    return !r || r->pourÉlève(élève);
}
