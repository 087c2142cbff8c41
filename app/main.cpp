#include "app/bureau.h"
#include "app/copieunique.h"
#include "app/memoirerh.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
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
