#pragma once
// Other programs' drags over our windows: the window system reports them to a sink that hands
// them to the registered drop targets as our own drags are, with a data object whose formats are
// the MIME types the other program offers (registered clipboard formats of those names), fetched
// on first request and kept for the rest of the drag.

// Makes the drop targets the window system's receiver of other programs' drags (once).
void InstallForeignDropSink();
