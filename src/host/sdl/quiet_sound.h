// Keeps the ALSA library, which SDL loads for sound on Linux, from printing
// its own error lines on standard error (eight of them on a machine without
// a sound card). The library is asked directly, through the same shared
// object SDL opens; where it is not installed there is nothing to silence.
#pragma once

void silenceSoundLibrary();
