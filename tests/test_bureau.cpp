// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a desktop: an ordinary top-level window, and one running copy per user and display.

#include "elements/boites.h"
#include "elements/bureau.h"
#include "app/copieunique.h"
#include "support/doubles.h"

#include <QLibraryInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A Unix socket bound at a path as another copy would: listening but never answering, or closed
// without removing its file, as after a crash.
class AutreCopie {
public:
    AutreCopie(const QString &chemin, bool écoute) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        const QByteArray nom = QFile::encodeName(chemin);
        qstrncpy(adresse.sun_path, nom.constData(), sizeof adresse.sun_path);
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) == 0);
        if (écoute)
            QVERIFY(::listen(fd, 4) == 0);
        else
            fermer();
    }
    ~AutreCopie() { fermer(); }
    AutreCopie(const AutreCopie &) = delete;
    AutreCopie &operator=(const AutreCopie &) = delete;

private:
    void fermer()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fd;
};

enum class État { rien, laisséParUnPlantage, sansRéponse };

// What a message box showed, read once it is up; then the child answers it.
struct BoîteVue {
    QStringList boutons;
    QString défaut, échappement, titre;
    QRect place;
};

void regarderPuisRépondre(BoîteVue &vue, std::function<void(QMessageBox *)> répondre)
{
    QTimer::singleShot(0, qApp, [&vue, répondre] {
        auto *boîte = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(boîte);
        const auto texte = [](QAbstractButton *b) { return b ? b->text().remove('&') : QString(); };
        for (QAbstractButton *b : boîte->buttons())
            vue.boutons << texte(b);
        vue.boutons.sort();
        vue.défaut = texte(boîte->defaultButton());
        vue.échappement = texte(boîte->escapeButton());
        vue.titre = boîte->windowTitle();
        vue.place = boîte->geometry();
        répondre(boîte);
    });
}

void vérifierCentré(const QRect &boîte, const QRect &fenêtre)
{
    const QPoint écart = boîte.center() - fenêtre.center();
    QVERIFY2(écart.manhattanLength() <= 1, qPrintable(QString("off by %1, %2").arg(écart.x()).arg(écart.y())));
}

// Only the given translations answer, from a folder holding Qt's or from an empty one.
void traduireAvec(const QString &dossier)
{
    qDeleteAll(qApp->findChildren<QTranslator *>());
    installerTraductions(qApp, dossier);
}

} // namespace

Q_DECLARE_METATYPE(État)

class TestBureau : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ordinaryTopLevelWindow();
    void optionDialogOverTheWindow_data();
    void optionDialogOverTheWindow();
    void quitBoxSaysNonUnlessOuiIsChosen_data();
    void quitBoxSaysNonUnlessOuiIsChosen();
    void aboutBoxWideEnoughForItsTitle();
    void secondLaunchBringsTheFirstForward();
    void startsAloneWhenNoCopyAnswers_data();
    void startsAloneWhenNoCopyAnswers();
    void aSecondStartWaitsForTheFirstToTakeTheName();

private:
    QTemporaryDir dossierExécution; // the user's runtime folder, as the desktop session gives it
};

void TestBureau::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossierExécution.path()));
    préparerApplication(*qApp);
}

void TestBureau::ordinaryTopLevelWindow()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    // Not a tool window, which task lists, Alt+Tab and the overviews leave out.
    QCOMPARE(w.windowType(), Qt::Window);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.windowTitle(), QString("CADRELIA"));
    // The option dialog belongs to the window, so that it stays over it and out of the task lists.
    QCOMPARE(w.Pageoption->windowType(), Qt::Dialog);
    QCOMPARE(w.Pageoption->parentWidget(), &w);
    // Matched by docks with the desktop entry's StartupWMClass.
    QCOMPARE(QGuiApplication::applicationName(), QString("cadrelia"));
    QCOMPARE(QGuiApplication::desktopFileName(), QString("cadrelia"));
}

void TestBureau::optionDialogOverTheWindow_data()
{
    QTest::addColumn<QPoint>("déplacement");
    QTest::newRow("window at its place") << QPoint();
    QTest::newRow("window moved") << QPoint(-150, 90);
}

void TestBureau::optionDialogOverTheWindow()
{
    QFETCH(QPoint, déplacement);
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.show();
    const QPoint milieuÉcran = w.screen()->availableGeometry().center();
    QVERIFY((w.geometry().center() - milieuÉcran).manhattanLength() <= 1);
    w.move(w.pos() + déplacement);
    w.optionLettres_Click();
    QVERIFY(w.Pageoption->isVisible());
    vérifierCentré(w.Pageoption->geometry(), w.geometry());
}

void TestBureau::quitBoxSaysNonUnlessOuiIsChosen_data()
{
    QTest::addColumn<bool>("traductionsDeQt");
    QTest::addColumn<int>("touche"); // 0: the child clicks "Oui"
    QTest::addColumn<bool>("quitter");
    QTest::newRow("Escape") << true << int(Qt::Key_Escape) << false;
    QTest::newRow("Return") << true << int(Qt::Key_Return) << false;
    QTest::newRow("Oui clicked") << true << 0 << true;
    QTest::newRow("without Qt's translations, Escape") << false << int(Qt::Key_Escape) << false;
    QTest::newRow("without Qt's translations, Oui clicked") << false << 0 << true;
}

void TestBureau::quitBoxSaysNonUnlessOuiIsChosen()
{
    QFETCH(bool, traductionsDeQt);
    QFETCH(int, touche);
    QFETCH(bool, quitter);
    QTemporaryDir sansTraductions;
    traduireAvec(traductionsDeQt ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : sansTraductions.path());
    Fenêtre f;
    f.w->show();
    f.w->move(f.w->pos() + QPoint(-120, 70));
    BoîteVue vue;
    regarderPuisRépondre(vue, [touche](QMessageBox *boîte) {
        if (touche)
            QTest::keyClick(boîte, Qt::Key(touche));
        else
            boîte->button(QMessageBox::Yes)->click();
    });
    // Asked as the window's quit does; the window's own answer would end the test program.
    QCOMPARE(demanderParBoîte(f.w.get(), "Es-tu sûr de vouloir quitter ce logiciel?", "CADRELIA    M. Vindrel"),
             quitter);
    QCOMPARE(vue.boutons, QStringList({"Non", "Oui"}));
    QCOMPARE(vue.défaut, QString("Non"));
    QCOMPARE(vue.échappement, QString("Non"));
    vérifierCentré(vue.place, f.w->geometry());
}

void TestBureau::aboutBoxWideEnoughForItsTitle()
{
    traduireAvec(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Fenêtre f;
    f.w->dialogues.demanderOuiNon = demanderParBoîte;
    f.w->dialogues.informer = informerParBoîte;
    f.w->show();
    BoîteVue vue;
    regarderPuisRépondre(vue, [](QMessageBox *boîte) { QTest::keyClick(boîte, Qt::Key_Return); });
    f.w->apropos_Click();
    QCOMPARE(vue.titre, QString("A propos de"));
    QCOMPARE(vue.boutons, QStringList({"OK"}));
    // The title in a bold font, and room for a window manager's icon and two or three buttons.
    QFont gras = f.w->font();
    gras.setBold(true);
    const QFontMetrics mesure(gras);
    QVERIFY(vue.place.width() >= mesure.horizontalAdvance(vue.titre) + 6 * mesure.height());
    vérifierCentré(vue.place, f.w->geometry());
}

void TestBureau::secondLaunchBringsTheFirstForward()
{
    Fenêtre f;
    f.w->show();
    CopieUnique copie;
    QVERIFY(!copie.confiéeÀLaCopieEnCours());
    copie.prendreLeNom();
    QVERIFY(copie.écoute());
    copie.Appel = [&f] { f.w->ramenerDevant(); };
    // The child works in another window, then the program's window goes down to the task list.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QTRY_VERIFY(autre.isActiveWindow());
    f.w->setWindowState(Qt::WindowMinimized);

    QProcess second;
    QElapsedTimer durée;
    durée.start();
    second.start(QStringLiteral(CADRELIA_PROGRAMME));
    QVERIFY(second.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(durée.elapsed() < 5000, qPrintable(QString::number(durée.elapsed())));
    QVERIFY(!f.w->isMinimized());
    QVERIFY(f.w->isVisible());
    QTRY_VERIFY(f.w->isActiveWindow());
}

void TestBureau::startsAloneWhenNoCopyAnswers_data()
{
    QTest::addColumn<État>("état");
    QTest::addColumn<bool>("prendLeNom");
    QTest::newRow("no other copy") << État::rien << true;
    QTest::newRow("a socket left by a crash") << État::laisséParUnPlantage << true;
    QTest::newRow("a copy that does not answer") << État::sansRéponse << false;
}

void TestBureau::startsAloneWhenNoCopyAnswers()
{
    QFETCH(État, état);
    QFETCH(bool, prendLeNom);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("cadrelia");
    std::optional<AutreCopie> autre;
    if (état != État::rien)
        autre.emplace(chemin, état == État::sansRéponse);

    CopieUnique copie(chemin);
    QElapsedTimer durée;
    durée.start();
    QVERIFY(!copie.confiéeÀLaCopieEnCours());
    QVERIFY2(durée.elapsed() < 2500, qPrintable(QString::number(durée.elapsed())));
    copie.prendreLeNom();
    QCOMPARE(copie.écoute(), prendLeNom);
    // The name taken answers a later start; the silent copy's socket is left to it.
    QLocalSocket suivant;
    suivant.connectToServer(chemin);
    QVERIFY(suivant.waitForConnected(1000));
}

void TestBureau::aSecondStartWaitsForTheFirstToTakeTheName()
{
    // The first copy has decided to go on and is still building its window.
    CopieUnique première;
    QVERIFY(!première.confiéeÀLaCopieEnCours());
    QVERIFY(!première.écoute());
    bool appelée = false;
    première.Appel = [&appelée] { appelée = true; };

    QProcess second;
    second.start(QStringLiteral(CADRELIA_PROGRAMME));
    QVERIFY(second.waitForStarted());
    // Long enough for the second start to find no name yet, short of the lock's three seconds.
    QTest::qWait(400);
    première.prendreLeNom();
    const bool fini = QTest::qWaitFor([&second] { return second.state() == QProcess::NotRunning; }, 10000);
    if (!fini) {
        second.kill();
        second.waitForFinished();
    }
    QVERIFY2(fini, "the second start went on beside the first");
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(appelée);
}

QTEST_MAIN(TestBureau)
#include "test_bureau.moc"
