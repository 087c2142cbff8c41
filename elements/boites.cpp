// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/boites.h"

#include "elements/bureau.h"
#include "elements/elements.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

// Asks the user things through modal dialogs and hands back plain values. The yes/no question and
// the notice go through one message box class, which takes the scene's font scale, widens itself
// for its title and centres itself as it is shown. The list and code prompts are input dialogs
// that take only the font scale; they return no value on cancel, so an accepted empty text stays
// distinct from a refusal. File choices are left to the desktop's dialogs, which give an empty
// path on cancel.
class Boîte : public QMessageBox {
public:
    Boîte(Icon icône, const QString &titre, const QString &texte, StandardButtons boutons, QWidget *parent)
        : QMessageBox(icône, titre, texte, boutons, parent)
    {
        // The box grows with the scene.
        setFont(policeÀÉchelle(font()));
        // Qt leaves room for the title in a small font and none for the window manager's icon and buttons;
        // a row as wide as they need holds the box open.
        QFont gras = font();
        gras.setBold(true);
        const QFontMetrics mesure(gras);
        // A quarter more than the bold title, plus eight line heights: a 200 pixel title in a 20
        // pixel high font asks for 200 * 5 / 4 + 8 * 20 = 410.
        const int largeurTitre = mesure.horizontalAdvance(titre) * 5 / 4 + 8 * mesure.height();
        if (auto *grille = qobject_cast<QGridLayout *>(layout()))
            grille->addItem(new QSpacerItem(largeurTitre, 0), grille->rowCount(), 0, 1, grille->columnCount());
    }

protected:
    // A message box only takes its size as it is shown: it is placed then.
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        // Centred on the top-level window, since the parent may be a widget inside it; without a
        // parent, Qt's own placement stands.
        if (parentWidget())
            centrerSur(this, parentWidget()->window()->geometry());
    }
};

} // namespace

bool demanderParBoîte(QWidget *parent, const QString &texte, const QString &titre)
{
    Boîte boîte(QMessageBox::NoIcon, titre, texte, QMessageBox::Yes | QMessageBox::No, parent);
    boîte.setDefaultButton(QMessageBox::No);
    boîte.setEscapeButton(QMessageBox::No);
    return boîte.exec() == QMessageBox::Yes;
}

void informerParBoîte(QWidget *parent, const QString &texte, const QString &titre)
{
    Boîte(QMessageBox::Information, titre, texte, QMessageBox::Ok, parent).exec();
}

std::optional<QString> choisirParBoîte(QWidget *parent, const QString &titre, const QString &texte,
                                       const QStringList &items, const QString &actuel, bool libre)
{
    QInputDialog boîte(parent);
    boîte.setFont(policeÀÉchelle(boîte.font()));
    boîte.setWindowTitle(titre);
    boîte.setLabelText(texte);
    boîte.setComboBoxItems(items);
    boîte.setComboBoxEditable(libre);
    // Set after the items and the editable flag, because the current text is looked up among the
    // items.
    boîte.setTextValue(actuel);
    if (boîte.exec() != QDialog::Accepted)
        return std::nullopt;
    return boîte.textValue();
}

std::optional<QString> saisirCodeParBoîte(QWidget *parent, const QString &titre, const QString &texte)
{
    QInputDialog boîte(parent);
    boîte.setFont(policeÀÉchelle(boîte.font()));
    boîte.setWindowTitle(titre);
    boîte.setLabelText(texte);
    boîte.setInputMode(QInputDialog::TextInput);
    boîte.setTextEchoMode(QLineEdit::Password);
    if (boîte.exec() != QDialog::Accepted)
        return std::nullopt;
    return boîte.textValue();
}

QString choisirFichierÀLireParBoîte(QWidget *parent, const QString &titre, const QString &filtre)
{
    return QFileDialog::getOpenFileName(parent, titre, fichierProposé({}), filtre);
}

QString choisirFichierParBoîte(QWidget *parent, const QString &titre, const QString &proposé, const QString &filtre)
{
    return QFileDialog::getSaveFileName(parent, titre, proposé, filtre);
}

QString fichierProposé(const QString &nom)
{
    // The standard location is only a path and may not exist on disk, hence the check before it is
    // used.
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return (documents.exists() ? documents : QDir::home()).filePath(nom);
}

// The scale is read at the time of the call, and a fixed size does not follow later changes by
// itself.
void DialogueOption::rééchelonner() { setFixedSize(pixelsScène(3840), pixelsScène(1830)); }
