// The live clock and the naming of the period of the day.

#include "app/memoirerh.h"

void MémoireRH::affichageMMS_Change() { calculFleurs(); }
