#pragma once
// The toolkit's common unit: colour helpers, frame styles and border painters, the desktop
// colour scheme, the blinking list, obsolete-property readers, the utility routines, the
// settings store and the frame controller. Gradients and backgrounds are in RzGrafx.h.

#include "widgets/RzBlinking.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"
#include "widgets/RzFrameController.h"
#include "widgets/RzFramedControl.h"
#include "widgets/RzOldProps.h"
#include "widgets/RzRegIniFile.h"
#include "widgets/RzScheme.h"
#include "widgets/RzTypes.h"
#include "widgets/RzUtils.h"
