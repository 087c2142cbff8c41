// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/configserveur.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A password written in the connection string, as a keyword or inside a URI.
bool contientMotDePasse(const QString &connexion)
{
    // The keyword has to open the string or follow white space, and spaces before the equals sign
    // are accepted: "host=h password = x" matches.
    static const QRegularExpression motClé(QStringLiteral("(^|\\s)password\\s*="));
    static const QRegularExpression uri(QStringLiteral("^postgres(ql)?://[^/@]*:[^/@]*@|[?&]password="));
    return connexion.contains(motClé) || connexion.contains(uri);
}

} // namespace

QStringList fichiersConfigurationServeur()
{
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/cadrelia/serveur.conf",
            QStringLiteral("/etc/cadrelia/serveur.conf")};
}

ConfigurationServeur lireConfigurationServeur(const QStringList &fichiers)
{
    ConfigurationServeur c;
    for (const QString &chemin : fichiers) {
        QFile f(chemin);
        if (!f.exists())
            continue;
        // The first file that exists settles the matter: when it turns out unreadable or unusable,
        // the next one is not tried.
        c.fichier = chemin;
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            c.erreur = QString::fromUtf8("Le fichier « %1 » ne peut pas être lu : les résultats restent sur cet "
                                         "ordinateur.").arg(chemin);
            return c;
        }
        while (!f.atEnd()) {
            const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
            // The loop goes on to the end of the file, so the last such line wins. "connexion ="
            // with a space before the sign is not recognised.
            if (ligne.startsWith(QLatin1String("connexion=")))
                c.connexion = ligne.mid(int(qstrlen("connexion="))).trimmed();
        }
        if (contientMotDePasse(c.connexion)) {
            // Emptied so that the caller, finding no connection string, keeps the results local.
            c.connexion.clear();
            c.erreur = QString::fromUtf8("Le fichier « %1 » contient un mot de passe : il n'est pas utilisé, et les "
                                         "résultats restent sur cet ordinateur. Le mot de passe se met dans le "
                                         "fichier ~/.pgpass (ou celui que nomme PGPASSFILE).").arg(chemin);
        } else if (c.connexion.isEmpty()) {
            c.erreur = QString::fromUtf8("Le fichier « %1 » ne contient pas de ligne « connexion=… » : les résultats "
                                         "restent sur cet ordinateur.").arg(chemin);
        }
        return c;
    }
    // No file at all is the ordinary case without a server: the three fields stay empty, the error
    // included.
    return c;
}
