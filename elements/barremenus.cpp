// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/barremenus.h"

#include <QActionEvent>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>

// The application's style, with the menu bar's items closer together while `serrée` is set. Heights are
// left alone: the scene below the bar keeps its place.
class StyleBarreSerrée : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    bool serrée = false;

    int pixelMetric(PixelMetric m, const QStyleOption *option, const QWidget *w) const override
    {
        const int valeur = QProxyStyle::pixelMetric(m, option, w);
        return serrée && m == PM_MenuBarItemSpacing ? valeur / 3 : valeur;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contenu,
                           const QWidget *w) const override
    {
        QSize taille = QProxyStyle::sizeFromContents(type, option, contenu, w);
        if (serrée && type == CT_MenuBarItem && taille.width() > contenu.width())
            taille.setWidth(contenu.width() + (taille.width() - contenu.width()) / 2);
        return taille;
    }
};

namespace {

// A caption shows "&&" as one ampersand; a lone one marks the access key.
QString telleQuelle(QString légende) { return légende.replace('&', QStringLiteral("&&")); }

} // namespace

BarreMenus::BarreMenus(QWidget *parent)
    : QMenuBar(parent), styleSerré(new StyleBarreSerrée(QStyleFactory::create(QApplication::style()->name())))
{
    styleSerré->setParent(this);
    setStyle(styleSerré);
}

bool BarreMenus::serrée() const { return styleSerré->serrée; }

void BarreMenus::setLégendeAjustée(QAction *menu, const QString &texte)
{
    ajustée = menu;
    légende = texte;
    ajuster();
}

void BarreMenus::setSerrée(bool oui)
{
    if (styleSerré->serrée == oui)
        return;
    styleSerré->serrée = oui;
    // The bar measures its items again on a change of one of them.
    QActionEvent changé(QEvent::ActionChanged, ajustée);
    QMenuBar::actionEvent(&changé);
}

// The caption in full at the style's own spacing if it fits, else closer together, else shortened.
void BarreMenus::ajuster()
{
    if (!ajustée || enCours)
        return;
    enCours = true;
    ajustée->setText(telleQuelle(légende));
    setSerrée(false);
    if (!tient())
        setSerrée(true);
    if (!tient()) {
        // At least its first letter and the ellipsis; with less room than that, Qt's "more" button.
        const QFontMetrics mesure = fontMetrics();
        const int plusCourte = mesure.horizontalAdvance(légende.left(1) + QChar(0x2026));
        int place = std::max(plusCourte, width() - (sizeHint().width() - mesure.horizontalAdvance(légende)));
        do {
            ajustée->setText(telleQuelle(mesure.elidedText(légende, Qt::ElideRight, place)));
        } while (!tient() && --place >= plusCourte);
    }
    enCours = false;
}

void BarreMenus::actionEvent(QActionEvent *e)
{
    QMenuBar::actionEvent(e);
    if (e->type() == QEvent::ActionChanged && e->action() != ajustée)
        ajuster();
}

void BarreMenus::resizeEvent(QResizeEvent *e)
{
    QMenuBar::resizeEvent(e);
    ajuster();
}

void BarreMenus::changeEvent(QEvent *e)
{
    QMenuBar::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        ajuster();
}
