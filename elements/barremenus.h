// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A menu bar whose last menu has the room the others leave: every menu stays on the bar without the
// "more" button. When the others' captions grow, the items are drawn closer together, and only then;
// the last menu's caption is shortened last, with an ellipsis.

#include <QMenuBar>

class StyleBarreSerrée;

class BarreMenus : public QMenuBar {
public:
    explicit BarreMenus(QWidget *parent);
    // The caption of `menu`, one of the bar's, given in full; "&" is written as it is.
    void setLégendeAjustée(QAction *menu, const QString &légende);
    bool serrée() const;

protected:
    void actionEvent(QActionEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ajuster();
    void setSerrée(bool oui);
    bool tient() const { return sizeHint().width() <= width(); }

    StyleBarreSerrée *styleSerré;
    QAction *ajustée = nullptr;
    QString légende;
    bool enCours = false;
};
