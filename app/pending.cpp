// Procedures declared for the whole window whose subsystem has not been written yet.
// Each subsystem removes its own lines from here as it defines them; this file then goes away.

#include "app/memoirerh.h"

void MémoireRH::optionLettres_Click() {}
void MémoireRH::Op1_Click() {}
void MémoireRH::Op2_Click() {}
void MémoireRH::Command8_Click() {}
void MémoireRH::lireOption() {}
void MémoireRH::Command5_Click() {}
void MémoireRH::TimerF_Timer() {}
void MémoireRH::UdeH_Click() {}
void MémoireRH::Label1_Change() {}
void MémoireRH::Htexte2_Click() {}
void MémoireRH::Mtexte2_Click() {}
void MémoireRH::renvoientrainement_Click() {}
void MémoireRH::Frame2_Click() {}
void MémoireRH::Label7_Click() {}
void MémoireRH::Label8_Click() {}
void MémoireRH::Label9_Click() {}
void MémoireRH::montrer_Click() {}
void MémoireRH::Label14_Click() {}
void MémoireRH::Label15_Click() {}
void MémoireRH::aide_Click() {}
void MémoireRH::apropos_Click() {}
