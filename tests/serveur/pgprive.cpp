// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgprive.h"

#include "results/schemaserveur.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <unistd.h>

namespace {

// Versions 1 and 2 in the schema public, as the script made them before.
QString script(int version)
{
    // Versions below versionServeurMin come from the older script, the others from the shipped
    // one; both paths are fixed at build time. A file that cannot be opened gives an empty string.
    QFile f(version < versionServeurMin ? QStringLiteral(CADRELIA_SCRIPT_ANCIEN) : QStringLiteral(CADRELIA_SCRIPT_SERVEUR));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

bool ServeurPrivé::lire()
{
    // With CADRELIA_PG unset the name is empty, open fails and the caller learns there is no
    // fixture.
    QFile f(qEnvironmentVariable("CADRELIA_PG"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        // Everything after the first equals sign is kept, so a folder such as /tmp/a=b survives
        // whole.
        const QString valeur = ligne.section('=', 1);
        if (ligne.startsWith("PG_BIN="))
            bin = valeur;
        else if (ligne.startsWith("PG_DONNEES="))
            données = valeur;
        else if (ligne.startsWith("PG_DOSSIER="))
            socket = valeur;
        else if (ligne.startsWith("PG_COMPTE="))
            compte = valeur;
        else if (ligne.startsWith("PG_PORT="))
            port = valeur.toInt();
    }
    // The port stands for the whole file: a missing or non-numeric PG_PORT leaves 0 and counts as
    // no fixture. The other fields are not checked here.
    return port > 0;
}

// Runs a program to its end, feeding it entrée on standard input. An empty return means success,
// so each failure has to return some text.
QString ServeurPrivé::lancer(const QString &programme, const QStringList &arguments, const QString &entrée,
                            QString *sortie, const QStringList &environnement) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each entry is NAME=value, split at the first equals sign.
    for (const QString &v : environnement)
        env.insert(v.section('=', 0, 0), v.section('=', 1));
    // Set after the caller's variables, so it replaces an LC_ALL given there. It keeps the
    // messages of the programs themselves untranslated.
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(programme, arguments);
    p.write(entrée.toUtf8());
    // psql run with -f - reads up to the end of its input; with the channel left open it would
    // wait there until the time limit below.
    p.closeWriteChannel();
    // Also false when the program could not be started, so that case gives the same text as the 60
    // seconds running out.
    if (!p.waitForFinished(60000))
        return QStringLiteral("%1 did not finish").arg(programme);
    // Filled before the exit status is looked at: a program that fails still hands over what it
    // printed.
    if (sortie)
        *sortie = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // Text on standard error is not a failure by itself: a notice with exit code 0 still returns
    // empty.
    const QString erreurs = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return erreurs.isEmpty() ? QStringLiteral("%1 failed").arg(programme) : erreurs;
    return {};
}

QString ServeurPrivé::psql(const QString &base, const QString &sql, QString *sortie) const
{
    // -X ignores the user's psqlrc, and -q -A -t leave bare values, so that a count comes back as
    // just 1. ON_ERROR_STOP makes psql leave with an error status at the first failing statement;
    // without it a broken script would pass for a success.
    return lancer("psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", socket, "-p", QString::number(port),
                           "-U", "postgres", "-d", base, "-f", "-"},
                  sql, sortie);
}

std::unique_ptr<QProcess> ServeurPrivé::psqlPendant(const QString &base, const QString &sql) const
{
    // Does not go through lancer, which waits for the end. The caller owns the process, and
    // destroying it kills a psql still running.
    auto p = std::make_unique<QProcess>();
    p->start("psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", socket, "-p", QString::number(port), "-U",
                      "postgres", "-d", base, "-c", sql});
    // Waits for the psql process only, not for its SQL: a caller that counts on a lock being held
    // must check that itself.
    p->waitForStarted();
    return p;
}

QString ServeurPrivé::psqlEn(const QString &login, const QString &base, const QString &sql, QString *sortie) const
{
    // Over TCP, libpq looks the password up in the file named by PGPASSFILE, which créerLogins
    // puts in this process's environment and lancer passes on. créerLogins therefore comes first.
    return lancer("psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                           QString::number(port), "-U", login, "-d", base, "-f", "-"},
                  sql, sortie);
}

QString ServeurPrivé::nouvelleBase(int version)
{
    // The process number keeps test programs sharing the cluster apart, the counter the databases
    // of one program: process 4321 makes essai4321_1, then essai4321_2.
    const QString nom = QStringLiteral("essai%1_%2").arg(getpid()).arg(++bases);
    if (!psql("postgres", QStringLiteral("CREATE DATABASE %1;").arg(nom)).isEmpty())
        return {};
    QString texte = script(version);
    // An older server: the script as it was before the next version's step.
    const qsizetype suivante = texte.indexOf(QStringLiteral("-- Version %1:").arg(version + 1));
    // For version 3 the text is cut just before "-- Version 4:". The added COMMIT closes the
    // transaction the cut leaves open, which would otherwise be rolled back when psql leaves.
    // Without such a marker the whole script runs.
    if (suivante >= 0)
        texte = texte.left(suivante) + "COMMIT;\n";
    const QString erreur = psql(nom, texte);
    return erreur.isEmpty() ? nom : QString();
}

QString ServeurPrivé::passerScript(const QString &base) const { return psql(base, script(versionServeur)); }

QString ServeurPrivé::connexion(const QString &login, const QString &base) const
{
    // Carries no password: libpq finds it through PGPASSFILE.
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=%3").arg(port).arg(base, login);
}

QString ServeurPrivé::créerLogins(const QString &fichierMotsDePasse) const
{
    // Roles belong to the cluster, not to one database, so they may already exist from another
    // test program; each group is looked for separately. IN ROLE needs the cadrelia_ group roles
    // to be there beforehand. The passwords are set outside the guard, hence again on each call.
    const QString rôles = QStringLiteral(
        "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'salle1') THEN "
        "CREATE ROLE salle1 LOGIN IN ROLE cadrelia_poste; CREATE ROLE salle2 LOGIN IN ROLE cadrelia_poste; "
        "CREATE ROLE maitresse LOGIN IN ROLE cadrelia_enseignant; END IF; "
        "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'salle_b') THEN "
        "CREATE ROLE salle_b LOGIN IN ROLE cadrelia_poste; "
        "CREATE ROLE maitre_b LOGIN IN ROLE cadrelia_enseignant; END IF; END $$; "
        "ALTER ROLE salle1 PASSWORD 'craie'; ALTER ROLE salle2 PASSWORD 'ardoise'; "
        "ALTER ROLE maitresse PASSWORD 'tableau'; ALTER ROLE salle_b PASSWORD 'gomme'; "
        "ALTER ROLE maitre_b PASSWORD 'compas';");
    if (const QString erreur = psql("postgres", rôles); !erreur.isEmpty())
        return erreur;
    QFile f(fichierMotsDePasse);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    // The fields are host, port, database, login and password; the star covers the databases,
    // whose names change with each test.
    f.write(QStringLiteral("127.0.0.1:%1:*:salle1:craie\n127.0.0.1:%1:*:salle2:craie\n127.0.0.1:%1:*:maitresse:tableau\n"
                           "127.0.0.1:%1:*:salle_b:gomme\n127.0.0.1:%1:*:maitre_b:compas\n")
                .arg(port)
                .toUtf8());
    // On Unix, libpq ignores a password file that the group or others can read.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.close();
    // Changes the environment of the whole test program, so the file must last as long as its
    // connections.
    qputenv("PGPASSFILE", f.fileName().toUtf8());
    return {};
}

QStringList ServeurPrivé::enCompte(const QString &programme, const QStringList &arguments, QString &lancé) const
{
    // pg_ctl refuses to run as root, so root goes through runuser to the cluster's account; any
    // other user runs the program directly. The program to start comes back in lancé, its
    // arguments as the return value.
    if (getuid() != 0) {
        lancé = programme;
        return arguments;
    }
    lancé = QStringLiteral("runuser");
    return QStringList{"-u", compte, "--", programme} + arguments;
}

bool ServeurPrivé::arrêter() const
{
    QString lancé;
    // -w returns once the server is down, so a connection tried next finds nobody.
    const QStringList a = enCompte(bin + "/pg_ctl", {"-D", données, "-m", "immediate", "-w", "stop"}, lancé);
    return lancer(lancé, a, {}, nullptr).isEmpty();
}

bool ServeurPrivé::démarrer() const
{
    QString lancé;
    // The same port and socket folder as before, so connection strings made earlier work again
    // after a restart. -w waits up to 30 seconds for the server to accept connections, within the
    // 60 that lancer allows.
    const QStringList a = enCompte(bin + "/pg_ctl", {"-D", données, "-l", socket + "/serveur.log", "-w", "-t", "30",
                                                     "-o", QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 "
                                                                          "-c fsync=off -c max_connections=100")
                                                               .arg(port).arg(socket),
                                                     "start"},
                                   lancé);
    return lancer(lancé, a, {}, nullptr).isEmpty();
}
