// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copieunique.h"

#include "core/journal.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int délaiRéponse = 1000; // ms
const QByteArray demande = "montrer\n";
const QByteArray réponse = "ok\n";

// The display the window goes to, fit for a file name; ":0.0" and ":0" are the same X display.
QString écranCourant()
{
    const QString plateforme = QGuiApplication::platformName();
    QString écran = qEnvironmentVariable(plateforme == QLatin1String("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
    if (plateforme == QLatin1String("xcb"))
        écran.remove(QRegularExpression(QStringLiteral("\\.\\d+$")));
    écran.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return plateforme + écran;
}

} // namespace

VerrouFichier::VerrouFichier(const QString &chemin)
    : fd(::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
{
}

VerrouFichier::~VerrouFichier()
{
    if (fd >= 0)
        ::close(fd);
}

bool VerrouFichier::prendre(int ms)
{
    if (fd < 0)
        return false;
    const QDeadlineTimer échéance(ms);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || échéance.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

CopieUnique::CopieUnique(const QString &cheminServeur) : chemin(cheminServeur) {}

QString CopieUnique::cheminParDéfaut()
{
    // The runtime folder belongs to the user alone; Qt checks its owner and rights.
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty())
        return {};
    return dossier + QStringLiteral("/cadrelia-") + écranCourant();
}

bool CopieUnique::confiéeÀLaCopieEnCours()
{
    if (chemin.isEmpty())
        return false;
    // Two starts at the same moment must not both take the name. The lock is held from deciding to taking the
    // name. Without it, decide all the same.
    verrou.emplace(chemin + QStringLiteral(".lock"));
    if (!verrou->prendre(3 * délaiRéponse))
        qCWarning(journalBureau) << "deciding without the lock, another start still holds it";

    QLocalSocket autre;
    autre.connectToServer(chemin);
    if (autre.waitForConnected(délaiRéponse)) {
        const QDeadlineTimer échéance(délaiRéponse);
        autre.write(demande);
        while (!autre.canReadLine() && autre.waitForReadyRead(int(échéance.remainingTime()))) {
        }
        const bool confiée = autre.canReadLine() && autre.readLine() == réponse;
        verrou.reset();
        // A copy that does not answer keeps the name: it would remove another's socket on leaving.
        if (!confiée)
            qCWarning(journalBureau) << "the copy already running does not answer; this one starts beside it";
        return confiée;
    }
    // Only a socket nobody listens on is removed: the one a crash left behind.
    if (autre.error() == QLocalSocket::ConnectionRefusedError) {
        QLocalServer::removeServer(chemin);
    } else if (autre.error() != QLocalSocket::ServerNotFoundError) {
        verrou.reset();
        qCWarning(journalBureau) << "the copy already running cannot be asked; this one starts beside it:"
                                 << autre.errorString();
        return false;
    }
    nomÀPrendre = true;
    return false;
}

void CopieUnique::prendreLeNom()
{
    if (!std::exchange(nomÀPrendre, false))
        return;
    QObject::connect(&serveur, &QLocalServer::newConnection, &serveur, [this] {
        while (QLocalSocket *client = serveur.nextPendingConnection())
            répondre(client);
    });
    serveur.setSocketOptions(QLocalServer::UserAccessOption);
    if (!serveur.listen(chemin))
        qCWarning(journalBureau) << "a second start will not find this copy:" << serveur.errorString();
    verrou.reset();
}

void CopieUnique::répondre(QLocalSocket *client)
{
    QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
        if (!client->canReadLine())
            return;
        if (client->readLine() == demande && Appel) {
            Appel();
            client->write(réponse);
        }
        client->disconnectFromServer();
    });
}
