// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/copieclasse.h"
#include "core/seams.h"

#include "elements/boites.h"
#include "elements/quiestu.h"
#include "sound/lecteurpulse.h"
#include "core/reglage.h"
#include "results/configserveur.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

class HorlogeOrdinateur : public HorlogeSystème {
public:
    QTime maintenant() const override { return QTime::currentTime(); }
    // UTC keeps instants comparable across time zones and clock changes, while the other two
    // methods give local time.
    QDateTime instant() const override { return QDateTime::currentDateTimeUtc(); }
    QString texteHeure() const override
    {
        // The desktop's short format, with the seconds added where it has none.
        QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
        // A format such as "HH:mm" becomes "HH:mm:ss", and "h:mm AP" becomes "h:mm:ss AP"; one
        // without "mm" stays as it is.
        if (!format.contains('s'))
            format.replace("mm", "mm:ss");
        return QLocale::system().toString(QTime::currentTime(), format);
    }
};

class AléatoireOrdinateur : public GénérateurAléatoire {
public:
    // The result is at least 0 and always below 1.
    double Rnd() override { return générateur.generateDouble(); }
    void réinitialiserDepuisHorloge() override
    {
        // The cast keeps the low 32 bits of the millisecond count, so seeds repeat after about
        // 49.7 days.
        générateur.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    }

private:
    // Seeded here because a default-constructed generator would repeat the same draws on every
    // run.
    QRandomGenerator générateur{quint32(QDateTime::currentMSecsSinceEpoch())};
};

} // namespace

Services Services::réels()
{
    Services s;
    s.horloge = std::make_unique<HorlogeOrdinateur>();
    s.aléatoire = std::make_unique<AléatoireOrdinateur>();
    s.lecteur = créerLecteurSon();
    // These functions are matched by position, so their order matters.
    s.dialogues = {demanderParBoîte,       informerParBoîte,      choisirParBoîte,
                   saisirCodeParBoîte,     choisirFichierParBoîte, choisirPrénomParBoîte,
                   choisirFichierÀLireParBoîte};
    // The path needs an existing QCoreApplication, so call this after constructing it.
    s.cheminProgramme = QCoreApplication::applicationFilePath();
    s.cheminRéglage = fichierRéglage;
    // One read supplies both the connection and its error, so they agree.
    const ConfigurationServeur serveur = lireConfigurationServeur();
    s.connexionServeur = serveur.connexion;
    s.erreurConfigurationServeur = serveur.erreur;
    s.dossiersExercices = dossiersEnsemblesClasse();
    s.copieExercices = fichierCopieClasse();
    // This location has no application name in it, and asking for it does not create the folder.
    s.fichierAffichage =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/cadrelia/affichage.conf";
    return s;
}
