#pragma once
// Puts every class the program's forms name (the libraries' and the platform's) and the texts of
// its four forms in the registries; later calls do nothing. The program calls it before it creates
// its forms.
void RegisterForceGaugeClasses();
