// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/bureau.h"
#include "elements/premiereimage.h"
#include "app/copieunique.h"
#include "core/lignedecommande.h"
#include "window/memoirerh.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> fin = répondreÀLaLigneDeCommande(argc, argv))
        return *fin;
    préparerEnvoiDesImages();
    QApplication application(argc, argv);
    const std::jthread devancés = devancerPolicesEtBus();
    journaliserPremièreImage(&application);
    préparerApplication(application);
    CopieUnique copie;
    if (copie.confiéeÀLaCopieEnCours())
        return 0;
    MémoireRH fenêtre;
    fenêtre.Form_Load();
    copie.Appel = [&fenêtre] { fenêtre.ramenerDevant(); };
    fenêtre.show();
    return application.exec();
}
