#pragma once
// The open/save form's six tool-bar pictures (16 x 16), drawn rather than shipped: up one level,
// desktop, new folder, tree, list, details.

class TCustomImageList;

void AddOpenSaveToolbarImages(TCustomImageList* Images);
