// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/accessibilite.h"

#include "elements/elements.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

namespace {

class AccèsÉtiquette : public QAccessibleWidget {
public:
    explicit AccèsÉtiquette(Étiquette *é) : QAccessibleWidget(é, QAccessible::StaticText) {}

    Étiquette *étiquette() const { return static_cast<Étiquette *>(widget()); }

    QAccessible::Role role() const override
    {
        return étiquette()->activableAuClavier() ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && étiquette()->accessibleName().isEmpty())
            return étiquette()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = !étiquette()->activableAuClavier();
        return s;
    }

    QStringList actionNames() const override
    {
        return étiquette()->activableAuClavier() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &action) override
    {
        Étiquette *é = étiquette();
        if (action == pressAction() && é->activableAuClavier() && é->isEnabled() && é->isVisible())
            é->souris.Click();
    }
};

QAccessibleInterface *fabriqueÉtiquettes(const QString &, QObject *objet)
{
    if (auto *é = dynamic_cast<Étiquette *>(objet))
        return new AccèsÉtiquette(é);
    return nullptr;
}

} // namespace

void installerAccessibilitéÉtiquettes()
{
    static const bool installé = [] {
        QAccessible::installFactory(fabriqueÉtiquettes);
        return true;
    }();
    Q_UNUSED(installé);
}

void rendreMenusAccessiblesAuClavier(QMenuBar *barre)
{
    // Alt alone is the style's own: the bar takes the keys, its first item marked, the arrows go along it and
    // Escape gives the keys back. F10 does the same by telling the bar that Alt went down and up alone; making an
    // item active from here would leave the keys where they were, to turn the hands.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), barre->window());
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, barre, [barre] {
        if (barre->activeAction())
            return;
        QKeyEvent annoncé(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier),
            appuyé(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier),
            relâché(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        for (QKeyEvent *e : {&annoncé, &appuyé, &relâché})
            QCoreApplication::sendEvent(barre->window(), e);
    });
    // Qt's button for the menus that do not fit, when the score's longer caption pushes the last one out.
    if (auto *suite = barre->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button")))
        suite->setAccessibleName(QStringLiteral("Autres menus"));
}
