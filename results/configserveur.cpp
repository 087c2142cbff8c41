// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/configserveur.h"

#include <QFile>
#include <QStandardPaths>
#include <libpq-fe.h>
#include <memory>

namespace {

// A value between quotes, as libpq reads it back.
QString entreApostrophes(const QString &valeur)
{
    QString v = valeur;
    v.replace('\\', QLatin1String("\\\\")).replace('\'', QLatin1String("\\'"));
    return '\'' + v + '\'';
}

// Whether libpq would take its own environment's value for this keyword, had the string none.
bool fixéParLEnvironnement(const char *variable) { return !qEnvironmentVariableIsEmpty(variable); }

} // namespace

QStringList fichiersConfigurationServeur()
{
    return {QStringLiteral("/etc/cadrelia/serveur.conf"),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/cadrelia/serveur.conf"};
}

ChaîneConnexion chaîneConnexion(const QString &écrite)
{
    // What libpq will read: Qt's driver turns every ';' of the string into a blank, quoted or not.
    QString telleQuelle = écrite;
    telleQuelle.replace(';', ' ');
    char *erreurLibpq = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(telleQuelle.toUtf8().constData(), &erreurLibpq), &PQconninfoFree);
    if (!options) {
        const QString détail = erreurLibpq ? QString::fromUtf8(erreurLibpq).trimmed() : QString();
        PQfreemem(erreurLibpq);
        return {{}, QString::fromUtf8("La chaîne de connexion n'est pas lue par libpq (%1).").arg(détail)};
    }
    QStringList mots;
    bool délai = fixéParLEnvironnement("PGCONNECT_TIMEOUT"), tcp = false, optionsServeur = fixéParLEnvironnement("PGOPTIONS");
    for (const PQconninfoOption *o = options.get(); o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString mot = QString::fromUtf8(o->keyword), valeur = QString::fromUtf8(o->val);
        if (mot == QLatin1String("password"))
            return {{}, QString::fromUtf8("La chaîne de connexion contient un mot de passe : il se met dans le fichier "
                                          "~/.pgpass (ou celui que nomme PGPASSFILE), jamais ici.")};
        // A database name that is itself a connection string would carry keywords past these checks.
        if (mot == QLatin1String("dbname")
            && (valeur.contains('=') || valeur.startsWith(QLatin1String("postgres://"))
                || valeur.startsWith(QLatin1String("postgresql://"))))
            return {{}, QString::fromUtf8("Le nom de la base (dbname) ne peut pas être une autre chaîne de connexion.")};
        délai = délai || mot == QLatin1String("connect_timeout");
        tcp = tcp || mot == QLatin1String("tcp_user_timeout");
        optionsServeur = optionsServeur || mot == QLatin1String("options");
        mots << mot + '=' + entreApostrophes(valeur);
    }
    // A cut network holds the sending for seconds, not the minutes TCP would wait; a statement or a lock the
    // server sits on, as long.
    if (!délai)
        mots << QStringLiteral("connect_timeout='10'");
    if (!tcp)
        mots << QStringLiteral("tcp_user_timeout='10000'");
    if (!optionsServeur)
        mots << QStringLiteral("options='-c statement_timeout=5s -c lock_timeout=2s'");
    return {mots.join(' '), {}};
}

ConfigurationServeur lireConfigurationServeur(const QStringList &fichiers)
{
    ConfigurationServeur c;
    for (const QString &chemin : fichiers) {
        QFile f(chemin);
        if (!f.exists())
            continue;
        c.fichier = chemin;
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            c.erreur = QString::fromUtf8("Le fichier « %1 » ne peut pas être lu : les résultats restent sur cet "
                                         "ordinateur.").arg(chemin);
            return c;
        }
        while (!f.atEnd()) {
            const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
            if (ligne.startsWith(QLatin1String("connexion=")))
                c.connexion = ligne.mid(int(qstrlen("connexion="))).trimmed();
        }
        if (c.connexion.isEmpty()) {
            c.erreur = QString::fromUtf8("Le fichier « %1 » ne contient pas de ligne « connexion=… » : les résultats "
                                         "restent sur cet ordinateur.").arg(chemin);
            return c;
        }
        const ChaîneConnexion lue = chaîneConnexion(c.connexion);
        if (lue.erreur.isEmpty())
            return c;
        c.connexion.clear();
        c.erreur = QString::fromUtf8("Le fichier « %1 » ne peut pas servir : %2 Les résultats restent sur cet "
                                     "ordinateur.").arg(chemin, lue.erreur);
        return c;
    }
    return c;
}
