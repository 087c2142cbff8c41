// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows or hides a whole group of elements at once.

#include <QWidget>
#include <initializer_list>

template <typename Groupe>
void rendreVisibles(const Groupe &éléments, bool visibles)
{
    for (auto *élément : éléments)
        élément->setVisible(visibles);
}

inline void rendreVisibles(std::initializer_list<QWidget *> éléments, bool visibles)
{
    rendreVisibles<std::initializer_list<QWidget *>>(éléments, visibles);
}
