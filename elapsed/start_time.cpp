// The start-time marker and the elapsed counter.
#include "app/form1.h"

#include "elapsed/elapsed_count.h"

void TForm1::countElapsedStep() {
    mfun += elapsedMinutesDelta(mji);
}
