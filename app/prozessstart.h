#pragma once

// What the process needs before the first window: signals that would end it
// in the middle of an export are ignored, so the write fails instead and the
// export reports it. main calls this first.
void bereiteProzessVor();
