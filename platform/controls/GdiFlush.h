#pragma once
// Drawing through a window context shows when the context is released; one held for longer (a
// context kept for a whole drag, say) shows what it drew so far through GdiFlush.

// Presents at once what every window context still held has drawn.
void GdiFlush();
