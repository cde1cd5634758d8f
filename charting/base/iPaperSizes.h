#pragma once
// Paper sizes in inches for printing.

#include "platform/system/Types.h"

double MillimetersToInches(double Value);
// The size of a device-mode paper code 1 to 68 (Letter to A3 Extra Transverse), width by
// height as the code describes it; 0, 48, 49 and codes above 68 give Letter, 8.5 × 11.
void GetPaperSizeInches(Integer PaperCode, double& Width, double& Height);
// The current printer's paper, turned for landscape; raises "Could not initialize printer
// DeviceMode Structure" when the printer has no device settings.
void GetPrinterPaperSizeInches(double& Width, double& Height);
