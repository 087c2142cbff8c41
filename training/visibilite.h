#pragma once
// Shows or hides a whole group of elements at once.

template <typename Groupe>
void rendreVisibles(const Groupe &éléments, bool visibles)
{
    for (auto *élément : éléments)
        élément->setVisible(visibles);
}
