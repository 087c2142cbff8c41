#pragma once
// A temporary working directory for the tests that read or write the settings file "DizE.win",
// so that they never touch the source or build tree. The previous directory comes back at the end.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

class DossierDeTravail {
public:
    // With a content, "DizE.win" is created holding exactly those bytes; without, there is none.
    explicit DossierDeTravail(const std::optional<QByteArray> &réglage = std::nullopt)
    {
        QDir::setCurrent(dossier.path());
        if (réglage) {
            QFile f(chemin());
            f.open(QIODevice::WriteOnly);
            f.write(*réglage);
        }
    }
    ~DossierDeTravail() { QDir::setCurrent(précédent); }
    DossierDeTravail(const DossierDeTravail &) = delete;
    DossierDeTravail &operator=(const DossierDeTravail &) = delete;

    QString chemin() const { return dossier.filePath("DizE.win"); }
    // The bytes of "DizE.win", or nothing when it is missing or not a file.
    std::optional<QByteArray> réglage() const
    {
        QFile f(chemin());
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

private:
    QString précédent = QDir::currentPath();
    QTemporaryDir dossier;
};
