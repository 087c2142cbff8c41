#include "feedback/catalogue.h"

#include "app/memoirerh.h"

namespace {
#define CADRELIA_LIGNE(nom, fichier) {#nom, fichier},
constexpr Bruitage bruitages[] = {CADRELIA_BRUITAGES(CADRELIA_LIGNE)};
#undef CADRELIA_LIGNE
} // namespace

std::span<const Bruitage> catalogueBruitages() { return bruitages; }

#define CADRELIA_BRUITAGE(nom, fichier) \
    void MémoireRH::nom() { jouerFichier(QStringLiteral(fichier)); }
CADRELIA_BRUITAGES(CADRELIA_BRUITAGE)
#undef CADRELIA_BRUITAGE

// Stop, close, open, play: a new sound always cuts the one in progress.
void MémoireRH::jouerFichier(const QString &fichier)
{
    son1->stop();
    son1->close();
    son1->open(dossierProg.trimmed() + fichier);
    son1->play();
}
