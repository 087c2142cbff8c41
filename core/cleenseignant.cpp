// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cleenseignant.h"

#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <sodium.h>

namespace {

// Argon2id at about 0.16 s and 128 MiB on a classroom computer: slow enough that the ten thousand codes of
// four digits take hours to try from a copy of the file, quick enough for the teacher.
constexpr unsigned long long tours = 3;
constexpr std::size_t mémoire = std::size_t(128) << 20;

const QString clé = QStringLiteral("empreinte=");

} // namespace

// The composed form gives an "é" typed as one character and one typed as "e" plus an accent the
// same bytes. Hashing and checking must both pass through here, or a right code would be refused.
QString codeNormalisé(const QString &code) { return code.trimmed().normalized(QString::NormalizationForm_C); }

// The length is counted after trimming: " 1234 " passes with 4 characters, while "12 34" fails on
// its inner blank.
bool codeAcceptable(const QString &code)
{
    const QString c = codeNormalisé(code);
    return c.size() >= 4 && c.size() <= 12 && std::all_of(c.begin(), c.end(), [](QChar x) { return x.isLetterOrNumber(); });
}

QString empreinteDuCode(const QString &code)
{
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure.
    if (sodium_init() < 0)
        return {};
    const QByteArray octets = codeNormalisé(code).toUtf8();
    char empreinte[crypto_pwhash_STRBYTES];
    // A fresh random salt is drawn at each call: the same code hashed twice gives two different
    // lines, which is why codeConforme verifies instead of comparing strings.
    if (crypto_pwhash_str(empreinte, octets.constData(), std::size_t(octets.size()), tours, mémoire) != 0) {
        qCWarning(journalRésultats) << "the teacher's code could not be hashed: the memory was refused";
        return {};
    }
    return QString::fromLatin1(empreinte);
}

bool codeConforme(const QString &code, const QString &empreinte)
{
    if (empreinte.isEmpty() || sodium_init() < 0)
        return false;
    const QByteArray octets = codeNormalisé(code).toUtf8();
    // Salt and cost are read from the hash itself, so hashes written under other values of tours
    // and mémoire still verify.
    return crypto_pwhash_str_verify(empreinte.toLatin1().constData(), octets.constData(),
                                    std::size_t(octets.size()))
           == 0;
}

QStringList fichiersCléEnseignant()
{
    return {QStringLiteral("/etc/cadrelia/enseignant.conf"),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/cadrelia/enseignant.conf"};
}

QString empreinteLue(const QString &fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine(1024)).trimmed();
        // A bare "empreinte=" is passed over and the search goes on with the next line.
        if (ligne.startsWith(clé) && ligne.size() > clé.size())
            return ligne.mid(clé.size());
    }
    return {};
}

Résultat<> écrireEmpreinte(const QString &fichier, const QString &empreinte, bool partagé)
{
    QDir().mkpath(QFileInfo(fichier).absolutePath());
    QSaveFile f(fichier);
    const QByteArray contenu = "# Cadrelia : l'empreinte du code de l'enseignant, jamais le code lui-même.\n"
                               + clé.toUtf8() + empreinte.toLatin1() + '\n';
    const QFileDevice::Permissions droits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                            | (partagé ? QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                       : QFileDevice::Permissions());
    // The rights are set while the file is still empty, so the hash is not exposed under wider
    // ones. The chain stops at the first failure, and without commit the former file stays as it
    // was.
    if (f.open(QIODevice::WriteOnly) && f.setPermissions(droits) && f.write(contenu) == contenu.size() && f.commit())
        return Fait{};
    const QString raison =
        QString::fromUtf8("Le code n'a pas pu être enregistré dans « %1 » : %2.").arg(fichier, f.errorString());
    qCWarning(journalRésultats) << raison;
    return Résultat<>::échec(raison);
}

// The list must hold at least one file. fichierEssais is built from the member fichiers, since f
// has been moved from by then; this relies on fichiers being declared first in the class.
PorteEnseignant::PorteEnseignant(QStringList f, std::function<QDateTime()> h)
    : fichiers(std::move(f)), fichierEssais(QFileInfo(fichiers.back()).dir().filePath(nomFichierEssais())),
      horloge(std::move(h))
{
    lireEssais();
}

QString PorteEnseignant::empreinte() const
{
    // Read at each use: a code reset by IT holds at once.
    for (const QString &f : fichiers)
        if (const QString e = empreinteLue(f); !e.isEmpty())
            return e;
    return {};
}

bool PorteEnseignant::àCréer() const { return empreinte().isEmpty(); }

int PorteEnseignant::attente() const
{
    if (attenteEnCours == 0)
        return 0;
    // Never longer than the wait itself: a clock set back does not lengthen it.
    const qint64 reste = std::min<qint64>(horloge().msecsTo(finAttente), qint64(attenteEnCours) * 1000);
    // Rounded up: 1 ms left still gives 1 s, so 0 means that the wait is over.
    return reste > 0 ? int((reste + 999) / 1000) : 0;
}

bool PorteEnseignant::essayer(const QString &code)
{
    if (attente() > 0)
        return false;
    if (codeConforme(code, empreinte())) {
        fautes = 0;
        attenteEnCours = 0;
    } else if (++fautes >= fautesAvantAttente) {
        // The third, fourth and fifth wrong codes in a row give 30, 60 and 120 s; the tenth would
        // give 3840 and is held to 3600.
        attenteEnCours = attenteEnCours == 0 ? premièreAttente : std::min(2 * attenteEnCours, attenteMaximale);
        finAttente = horloge().addSecs(attenteEnCours);
    }
    // Saved after a right code too, so that the cleared count replaces the old one on disk.
    écrireEssais();
    return fautes == 0;
}

void PorteEnseignant::lireEssais()
{
    QFile f(fichierEssais);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    for (const QByteArray &ligne : f.readAll().split('\n')) {
        const QString l = QString::fromUtf8(ligne).trimmed();
        if (l.startsWith(QLatin1String("fautes=")))
            fautes = std::clamp(l.mid(7).toInt(), 0, 1000);
        else if (l.startsWith(QLatin1String("attente=")))
            attenteEnCours = std::clamp(l.mid(8).toInt(), 0, attenteMaximale);
        else if (l.startsWith(QLatin1String("fin=")))
            finAttente = QDateTime::fromString(l.mid(4), Qt::ISODate);
    }
    // Without a readable end the duration means nothing. The count of wrong codes is kept, so from
    // 2 on the next wrong one starts again at 30 s.
    if (!finAttente.isValid())
        attenteEnCours = 0;
}

void PorteEnseignant::écrireEssais() const
{
    QDir().mkpath(QFileInfo(fichierEssais).absolutePath());
    QSaveFile f(fichierEssais);
    // The end is written in UTC, so it names the same instant if the time zone changes; an invalid
    // one is written empty and reads back as invalid.
    const QByteArray contenu = "fautes=" + QByteArray::number(fautes) + "\nattente=" + QByteArray::number(attenteEnCours)
                               + "\nfin=" + finAttente.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    if (!(f.open(QIODevice::WriteOnly) && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
          && f.write(contenu) == contenu.size() && f.commit()))
        qCWarning(journalRésultats) << "the wrong codes could not be counted in" << fichierEssais << f.errorString();
}

Résultat<> PorteEnseignant::créer(const QString &code)
{
    if (!codeAcceptable(code))
        return Résultat<>::échec(QString::fromUtf8("Le code doit avoir de 4 à 12 chiffres ou lettres."));
    const QString e = empreinteDuCode(code);
    if (e.isEmpty())
        return Résultat<>::échec(QString::fromUtf8("Le code n'a pas pu être enregistré : la mémoire manque."));
    // Written to the last file, for its owner alone; empreinte() still prefers a hash found in an
    // earlier file.
    return écrireEmpreinte(fichiers.back(), e, false);
}
