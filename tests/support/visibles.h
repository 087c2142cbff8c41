// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an element, or every element of a group, is shown or hidden. "Shown" means not hidden by the
// program: offscreen, the window itself may never be on screen.

#include <QWidget>
#include <algorithm>
#include <initializer_list>

inline bool montré(const QWidget *w) { return !w->isHidden(); }

template <typename Groupe>
bool tousMontrés(const Groupe &groupe, bool montrés = true)
{
    return std::all_of(std::begin(groupe), std::end(groupe),
                       [montrés](const QWidget *w) { return w->isHidden() != montrés; });
}

inline bool tousMontrés(std::initializer_list<const QWidget *> groupe, bool montrés = true)
{
    return tousMontrés<std::initializer_list<const QWidget *>>(groupe, montrés);
}

template <typename Groupe>
bool aucunMontré(const Groupe &groupe)
{
    return tousMontrés(groupe, false);
}

inline bool aucunMontré(std::initializer_list<const QWidget *> groupe) { return tousMontrés(groupe, false); }
