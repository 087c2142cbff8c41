#pragma once

#include <QString>

// The name of the period of the day for an hour by the full-day rule; empty outside 0 to 23.
QString nomPériode(int heure);
