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
    bool cochable() const { return étiquette()->activableAuClavier() && étiquette()->Cochée; }

    QAccessible::Role role() const override
    {
        if (!étiquette()->activableAuClavier())
            return QAccessible::StaticText;
        return cochable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the label wins over its caption.
        if (t == QAccessible::Name && étiquette()->accessibleName().isEmpty())
            return étiquette()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = !étiquette()->activableAuClavier();
        if (cochable()) {
            s.checkable = true;
            s.checked = étiquette()->Cochée();
        }
        return s;
    }

    QString action() const { return cochable() ? toggleAction() : pressAction(); }

    QStringList actionNames() const override
    {
        return étiquette()->activableAuClavier() ? QStringList{action()} : QStringList{};
    }

    void doAction(const QString &nom) override
    {
        Étiquette *é = étiquette();
        if (nom == action() && é->activableAuClavier() && é->isEnabled() && é->isVisible())
            é->souris.Click();
    }
};

// A picture is named by what it shows; an empty one shows nothing.
class AccèsImage : public QAccessibleWidget {
public:
    explicit AccèsImage(Image *i) : QAccessibleWidget(i, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && static_cast<Image *>(widget())->estVide())
            return {};
        return QAccessibleWidget::text(t);
    }
};

// Never seen: shown again with each announcement, which a screen reader reads out wherever its user is.
class Annonce : public QWidget {
public:
    explicit Annonce(QWidget *fenêtre) : QWidget(fenêtre)
    {
        setObjectName(QStringLiteral("annonce"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(-1, -1, 1, 1);
    }
    QString texte;
};

class AccèsAnnonce : public QAccessibleWidget {
public:
    explicit AccèsAnnonce(Annonce *a) : QAccessibleWidget(a, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Annonce *>(widget())->texte : QAccessibleWidget::text(t);
    }
};

// A panel of the window, named by its caption. Qt presents a plain frame as a window frame, which screen readers
// take for a window of its own, inactive: they would say nothing of what gets the focus in it.
class AccèsCadre : public QAccessibleWidget {
public:
    explicit AccèsCadre(Cadre *c) : QAccessibleWidget(c, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<Cadre *>(widget())->Caption.trimmed();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *fabriqueÉléments(const QString &, QObject *objet)
{
    if (auto *é = dynamic_cast<Étiquette *>(objet))
        return new AccèsÉtiquette(é);
    if (auto *i = dynamic_cast<Image *>(objet))
        return new AccèsImage(i);
    if (auto *a = dynamic_cast<Annonce *>(objet))
        return new AccèsAnnonce(a);
    if (auto *c = dynamic_cast<Cadre *>(objet))
        return new AccèsCadre(c);
    return nullptr;
}

} // namespace

void installerAccessibilitéÉléments()
{
    static const bool installé = [] {
        QAccessible::installFactory(fabriqueÉléments);
        return true;
    }();
    Q_UNUSED(installé);
}

void signalerCochée(Étiquette *case_)
{
    QAccessible::State changé;
    changé.checked = true;
    QAccessibleStateChangeEvent évènement(case_, changé);
    QAccessible::updateAccessibility(&évènement);
}

void annoncer(QWidget *fenêtre, const QString &texte)
{
    Annonce *annonce = nullptr;
    for (QObject *enfant : fenêtre->children())
        if ((annonce = dynamic_cast<Annonce *>(enfant)))
            break;
    if (!annonce)
        annonce = new Annonce(fenêtre);
    annonce->texte = texte;
    annonce->hide();
    annonce->show();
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
