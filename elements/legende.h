// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "elements/elements.h"

#include <optional>

// A value outside a word table leaves the label with the caption it had.
inline void écrireSiConnu(Étiquette *étiquette, const std::optional<QString> &texte)
{
    if (texte)
        étiquette->setCaption(*texte);
}
