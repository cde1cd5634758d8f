#pragma once
// Puts the chart, the OPC manager and the controls of the library's own forms, with the forms' texts
// and the platform's classes, in the class registry; later calls do nothing (see
// RegisterPlatformClasses). The library's forms call it before they are read.
void RegisterChartingClasses();
