#include "app/memoirerh.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    MémoireRH fenêtre;
    fenêtre.Form_Load();
    fenêtre.show();
    return application.exec();
}
