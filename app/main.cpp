// forcegauge: the force-gauge data-acquisition program. It takes no arguments; it runs in its
// working folder, where db.mdb holds the stored tests.

#include "app/ForceGaugeProgram.h"

int main() { return RunForceGauge(); }
