// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/bureau.h"
#include "elements/premiereimage.h"
#include "app/copieunique.h"
#include "core/lignedecommande.h"
#include "window/memoirerh.h"

#include <QApplication>
#include <QTimer>

namespace {
constexpr int nomAuPlusTard = 500; // ms after the start
}

int main(int argc, char *argv[])
{
    if (const std::optional<int> fin = répondreÀLaLigneDeCommande(argc, argv))
        return *fin;
    préparerEnvoiDesImages();
    QApplication application(argc, argv);
    const std::vector<std::jthread> devancés = devancerPolicesEtBus();
    journaliserPremièreImage(&application);
    préparerApplication(application);
    CopieUnique copie;
    if (copie.confiéeÀLaCopieEnCours())
        return 0;
    MémoireRH fenêtre;
    fenêtre.Form_Load();
    copie.Appel = [&fenêtre] { fenêtre.ramenerDevant(); };
    // This copy takes the name once its window is on the screen; unpainted (on a desktop not shown), all the same.
    aprèsPremièreImage(&application, [&copie] { copie.prendreLeNom(); });
    QTimer::singleShot(nomAuPlusTard, &application, [&copie] { copie.prendreLeNom(); });
    fenêtre.show();
    return application.exec();
}
